/*
 * Tests an audio device that opens the real one in the background while its callers carry on. A
 * gated opener lets a test choose when the open ends, so calls made before the release can only be
 * remembered. Poll then takes the opened device over, and the recording device behind it shows
 * what reached it. The later tests cover a failed open, no device at all, and destruction before
 * the handover.
 */
#include "platform/sdl/deferred_audio_device.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "support/recording_audio_device.h"

namespace {

using crease::testing::GatedOpener;
using crease::testing::RecordingAudioDevice;
using platform::DeferredAudioDevice;

// The name is what the tests compare later to tell which sound reached the recording device.
engine::AudioClipPtr Clip(const std::string& name) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = name;
    clip->samples.assign(2 * 441, 100);
    return clip;
}

// Polls (as the frame loop does) until the device has taken the open over.
bool PollUntilSettled(DeferredAudioDevice& device) {
    // The deadline turns an open that never ends into a failed assertion instead of a hung run.
    // The gate has to be released before this is called, or the full 20 seconds pass.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!device.settled() && std::chrono::steady_clock::now() < until) {
        device.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Asked afresh, so a handover made by the last Poll counts even if the deadline passed during
    // the sleep.
    return device.settled();
}

TEST(DeferredAudioDevice, CallsReturnAtOnceWhileTheDeviceIsStillOpening) {
    GatedOpener gate;
    DeferredAudioDevice device(gate.opener(), nullptr);
    ASSERT_TRUE(gate.WaitStarted()) << "the open starts on its own";
    const int music = device.Play(Clip("music"), 0.5f, true);
    device.SetVolume(music, 0.7f);
    device.PauseAll(true);
    device.Poll();
    EXPECT_GT(music, 0);
    EXPECT_TRUE(device.IsPlaying(music)) << "music counts as playing while it waits";
    EXPECT_FALSE(device.settled());
    // Poll has run once by now, but with the gate shut there is nothing to take over.
    EXPECT_EQ(device.device(), nullptr);
    EXPECT_FALSE(gate.finished()) << "nothing waited for the open";
    gate.Release();
    ASSERT_TRUE(PollUntilSettled(device));
}

// One row of the table below: calls made while the gate is shut, and the state expected on the
// real device afterwards.
struct EarlyCase {
    const char* what;
    std::function<void(DeferredAudioDevice&)> before;  // the calls made before the open
    // Compared by count, then in order by clip, volume and loop.
    std::vector<RecordingAudioDevice::Voice> playing;  // on the device once open
    bool paused;
};

// Each row gets its own gate and device, so no voice or pause state leaks from one row to the
// next.
TEST(DeferredAudioDevice, WhatWasAskedBeforeTheOpenTakesEffectOnceItIs) {
    const EarlyCase cases[] = {
        {"music",
         [](DeferredAudioDevice& d) { d.Play(Clip("music"), 0.5f, true); },
         {{"music", 0.5f, true, true}},
         false},
        {"music with a later volume",
         [](DeferredAudioDevice& d) { d.SetVolume(d.Play(Clip("music"), 0.5f, true), 0.2f); },
         {{"music", 0.2f, true, true}},
         false},
        {"music paused in the background",
         [](DeferredAudioDevice& d) {
             d.Play(Clip("music"), 1.0f, true);
             d.PauseAll(true);
         },
         {{"music", 1.0f, true, true}},
         true},
        {"paused, then back in front",
         [](DeferredAudioDevice& d) {
             // The pause comes before the music here, and the last PauseAll decides: true, then
             // false, leaves the device running.
             d.PauseAll(true);
             d.Play(Clip("music"), 1.0f, true);
             d.PauseAll(false);
         },
         {{"music", 1.0f, true, true}},
         false},
        {"music stopped again",
         [](DeferredAudioDevice& d) { d.Stop(d.Play(Clip("menu"), 1, true)); },
         {},
         false},
        {"one track, then another",
         [](DeferredAudioDevice& d) {
             // Stopping a waiting voice has to forget it, so only "ingame" at 0.8 may reach the
             // device.
             d.Stop(d.Play(Clip("menu"), 1.0f, true));
             d.Play(Clip("ingame"), 0.8f, true);
         },
         {{"ingame", 0.8f, true, true}},
         false},
        {"an effect is dropped",
         [](DeferredAudioDevice& d) { EXPECT_EQ(d.Play(Clip("click"), 1.0f, false), 0); },
         {},
         false},
    };
    for (const EarlyCase& c : cases) {
        GatedOpener gate;
        DeferredAudioDevice device(gate.opener(), nullptr);
        c.before(device);
        // Shows that all the calls in before were made ahead of the open.
        EXPECT_FALSE(gate.finished()) << c.what;
        gate.Release();
        ASSERT_TRUE(PollUntilSettled(device)) << c.what;
        // The recording read below belongs to the gate's device, so it must be the one that was
        // taken over.
        ASSERT_EQ(device.device(), gate.device()) << c.what;
        const auto playing = gate.device()->Playing();
        // Has to stop the test on a mismatch, because the loop indexes c.playing by the positions
        // in playing.
        ASSERT_EQ(playing.size(), c.playing.size()) << c.what;
        for (size_t i = 0; i < playing.size(); ++i) {
            EXPECT_EQ(playing[i].clip, c.playing[i].clip) << c.what;
            EXPECT_FLOAT_EQ(playing[i].volume, c.playing[i].volume) << c.what;
            EXPECT_EQ(playing[i].loop, c.playing[i].loop) << c.what;
        }
        EXPECT_EQ(gate.device()->paused, c.paused) << c.what;
    }
}

// The number returned before the open must keep working afterwards, though the real device numbers
// its voices itself.
TEST(DeferredAudioDevice, AVoiceHandedOutEarlyGoesOnControllingItsSound) {
    GatedOpener gate;
    DeferredAudioDevice device(gate.opener(), nullptr);
    const int music = device.Play(Clip("music"), 1.0f, true);
    gate.Release();
    ASSERT_TRUE(PollUntilSettled(device));
    RecordingAudioDevice& real = *gate.device();
    EXPECT_TRUE(device.IsPlaying(music));
    device.SetVolume(music, 0.3f);
    EXPECT_FLOAT_EQ(real.voices.at(0).volume, 0.3f);
    // Plays after the open get the device's own numbers, which never meet early ones.
    const int effect = device.Play(Clip("click"), 1.0f, false);
    // The waiting music was the first sound the real device played, so the click is its second.
    EXPECT_EQ(effect, 2) << "after the open, voices are the device's own";
    device.Stop(music);
    EXPECT_FALSE(device.IsPlaying(music));
    EXPECT_FALSE(real.voices.at(0).playing);
    EXPECT_TRUE(device.IsPlaying(effect)) << "stopping the early voice stops only its sound";
}

// The gate is released before the device exists, so the first open fails without delay. The second
// opener then has to run inside Poll, which this test calls from its own thread; that is why the
// two thread ids must match.
TEST(DeferredAudioDevice, AFailedOpenIsTriedAgainOnTheMainThread) {
    GatedOpener gate(/*fails=*/true);
    gate.Release();
    const std::thread::id mainThread = std::this_thread::get_id();
    std::thread::id triedOn;
    DeferredAudioDevice device(gate.opener(), [&](std::string*) {
        triedOn = std::this_thread::get_id();
        return std::make_unique<RecordingAudioDevice>();
    });
    const int music = device.Play(Clip("music"), 1.0f, true);
    ASSERT_TRUE(PollUntilSettled(device));
    EXPECT_EQ(triedOn, mainThread);
    ASSERT_NE(device.device(), nullptr);
    EXPECT_TRUE(device.IsPlaying(music)) << "the music starts on the second device";
}

TEST(DeferredAudioDevice, WithNoDeviceAtAllEveryCallIsHarmless) {
    GatedOpener gate(/*fails=*/true);
    gate.Release();
    DeferredAudioDevice device(gate.opener(), [](std::string* error) {
        *error = "no silent driver either";
        return nullptr;
    });
    const int early = device.Play(Clip("music"), 1.0f, true);
    // Settled means that the opening is over, not that there is a device: it becomes true here
    // with device() still null.
    ASSERT_TRUE(PollUntilSettled(device));
    EXPECT_EQ(device.device(), nullptr);
    EXPECT_EQ(device.error(), "no silent driver either");
    EXPECT_FALSE(device.IsPlaying(early));
    // Once settled without a device, even looping music gets 0, the same answer a dropped effect
    // gets.
    EXPECT_EQ(device.Play(Clip("music"), 1.0f, true), 0);
    device.SetVolume(early, 0.5f);
    device.Stop(early);
    device.PauseAll(true);
}

TEST(DeferredAudioDevice, ShuttingDownDuringTheOpenWaitsForItAndClosesTheDevice) {
    GatedOpener gate;
    auto device = std::make_unique<DeferredAudioDevice>(gate.opener(), nullptr);
    ASSERT_TRUE(gate.WaitStarted());
    device->Play(Clip("music"), 1.0f, true);
    // Atomic because the shutdown thread writes it while this one reads it.
    std::atomic<bool> destroyed{false};
    // Destruction blocks until the open ends, so it needs its own thread; done here, it would
    // never reach the Release below.
    std::thread shutdown([&] {
        device.reset();
        destroyed = true;
    });
    // Gives a destructor that does not wait time to return. A slow machine can only make the check
    // easier to pass, never fail it wrongly.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(destroyed) << "the open under way is waited for";
    gate.Release();
    // Joined before counting, so the destructor has finished closing the device.
    shutdown.join();
    EXPECT_EQ(gate.closed(), 1) << "the device opened during shutdown is closed";
}

TEST(DeferredAudioDevice, ADeviceOpenedButNeverTakenOverIsClosed) {
    GatedOpener gate;
    gate.Release();
    {
        DeferredAudioDevice device(gate.opener(), nullptr);
        // The open must be complete before the scope ends, with no Poll in between; otherwise this
        // would repeat the shutdown test above.
        ASSERT_TRUE(gate.WaitFinished());
    }
    EXPECT_EQ(gate.closed(), 1);
}

}  // namespace
