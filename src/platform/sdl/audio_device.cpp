#include "platform/sdl/audio_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "engine/log.h"
#include "platform/sdl/quiet_alsa.h"

namespace platform {
namespace {

constexpr int kInitialChannels = 16;

// Writes little-endian values and tags into a buffer of known size.
struct ByteWriter {
    std::vector<unsigned char>& out;
    size_t at = 0;
    void Le(std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out[at++] = static_cast<unsigned char>((value >> (8 * i)) & 0xFF);
    }
    void Tag(const char (&t)[5]) {
        for (int i = 0; i < 4; ++i) out[at++] = static_cast<unsigned char>(t[i]);
    }
};

bool OpenMixer() {
    return Mix_OpenAudio(engine::AudioClip::kRate, AUDIO_S16SYS, 2, 1024) == 0;
}

int ToMixVolume(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

std::vector<unsigned char> MakeWav(const engine::AudioClip& clip) {
    const auto dataBytes = static_cast<std::uint32_t>(clip.samples.size() * sizeof(std::int16_t));
    std::vector<unsigned char> buffer(44 + static_cast<size_t>(dataBytes));
    ByteWriter w{buffer};
    w.Tag("RIFF");
    w.Le(36 + dataBytes, 4);
    w.Tag("WAVE");
    w.Tag("fmt ");
    w.Le(16, 4);
    w.Le(1, 2);  // PCM
    w.Le(2, 2);  // stereo
    w.Le(engine::AudioClip::kRate, 4);
    w.Le(engine::AudioClip::kRate * 4, 4);  // bytes per second
    w.Le(4, 2);                             // bytes per frame
    w.Le(16, 2);
    w.Tag("data");
    w.Le(dataBytes, 4);
    // A music loop is megabytes: copy it whole where the machine is little-endian too.
    if constexpr (std::endian::native == std::endian::little) {
        if (dataBytes > 0) std::memcpy(buffer.data() + w.at, clip.samples.data(), dataBytes);
    } else {
        for (std::int16_t s : clip.samples) w.Le(static_cast<std::uint16_t>(s), 2);
    }
    return buffer;
}

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::OpenSoundCard(std::string* error) {
    QuietAlsa quiet;  // only ALSA: other threads may be writing to stderr meanwhile
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error) *error = SDL_GetError();
        return nullptr;
    }
    if (!OpenMixer()) {
        // No sound card: play into the silent driver. SDL_AudioInit swaps the
        // driver in place, which a hint would do too, but setting a hint is
        // not safe while the main thread reads them.
        engine::Log::Info(std::string("no sound device (") + SDL_GetError() +
                          "), using the silent driver");
        if (SDL_AudioInit("dummy") != 0 || !OpenMixer()) {
            if (error) *error = Mix_GetError();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return nullptr;
        }
    }
    return Opened();
}

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::OpenSilent(std::string* error) {
    const char* requested = SDL_getenv("SDL_AUDIODRIVER");
    if (!(requested && *requested)) SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    bool ok = false;
    {
        QuietAlsa quiet;  // SDL_AUDIODRIVER=alsa without a card prints a page
        ok = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && OpenMixer();
    }
    if (!ok && requested && *requested) {
        engine::Log::Info(std::string("no sound on ") + requested + " (" + SDL_GetError() +
                          "), using the silent driver");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        ok = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && OpenMixer();
    }
    if (!ok && error) *error = Mix_GetError();
    // The choice was for this device only: a later OpenSoundCard probes again.
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (!ok) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    return Opened();
}

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Opened() {
    auto device = std::unique_ptr<SdlAudioDevice>(new SdlAudioDevice());
    device->driver_ = SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "";
    device->channelVoice_.assign(static_cast<size_t>(Mix_AllocateChannels(kInitialChannels)), 0);
    engine::Log::Info("sound on the " + device->driver_ + " driver");
    return device;
}

SdlAudioDevice::~SdlAudioDevice() {
    Mix_HaltChannel(-1);
    for (auto& [key, loaded] : clips_) Mix_FreeChunk(loaded.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::DropExpiredClips() {
    for (auto it = clips_.begin(); it != clips_.end();) {
        if (!it->second.unused()) {
            ++it;
            continue;
        }
        for (int ch = 0; ch < static_cast<int>(channelVoice_.size()); ++ch)
            if (Mix_GetChunk(ch) == it->second.chunk) Mix_HaltChannel(ch);
        Mix_FreeChunk(it->second.chunk);
        it = clips_.erase(it);
    }
}

Mix_Chunk* SdlAudioDevice::ChunkFor(const engine::AudioClipPtr& clip) {
    DropExpiredClips();
    auto it = clips_.find(clip.get());
    if (it != clips_.end()) return it->second.chunk;
    // A device running at the clips' own format plays their samples where
    // they are (a music loop is megabytes, and a copy costs the frame that
    // starts it); else a WAV image of them lets the mixer convert.
    int rate = 0, channels = 0;
    Uint16 format = 0;
    const auto bytes = static_cast<Uint32>(clip->samples.size() * sizeof(std::int16_t));
    if (Mix_QuerySpec(&rate, &format, &channels) != 0 && rate == engine::AudioClip::kRate &&
        format == AUDIO_S16SYS && channels == 2) {
        // The mixer only reads a chunk it did not allocate.
        auto* samples = reinterpret_cast<Uint8*>(const_cast<std::int16_t*>(clip->samples.data()));
        if (Mix_Chunk* chunk = Mix_QuickLoad_RAW(samples, bytes)) {
            clips_[clip.get()] = {clip, clip, chunk};
            return chunk;
        }
    }
    const std::vector<unsigned char> wav = MakeWav(*clip);
    Mix_Chunk* chunk =
        Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
    if (!chunk) {
        engine::Log::Error("cannot load sound \"" + clip->name + "\": " + Mix_GetError());
        return nullptr;
    }
    clips_[clip.get()] = {clip, nullptr, chunk};
    return chunk;
}

int SdlAudioDevice::Play(const engine::AudioClipPtr& clip, float volume, bool loop) {
    if (!clip || clip->samples.empty()) return 0;
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return 0;
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) {  // every channel busy: add more
        channelVoice_.resize(
            static_cast<size_t>(Mix_AllocateChannels(static_cast<int>(channelVoice_.size()) * 2)),
            0);
        channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    }
    if (channel < 0) return 0;
    Mix_Volume(channel, ToMixVolume(volume));
    const int voice = nextVoice_++;
    channelVoice_[static_cast<size_t>(channel)] = voice;
    return voice;
}

int SdlAudioDevice::ChannelOf(int voice) const {
    if (voice <= 0) return -1;
    for (size_t ch = 0; ch < channelVoice_.size(); ++ch)
        if (channelVoice_[ch] == voice) return static_cast<int>(ch);
    return -1;
}

void SdlAudioDevice::Stop(int voice) {
    const int ch = ChannelOf(voice);
    if (ch < 0) return;
    Mix_HaltChannel(ch);
    channelVoice_[static_cast<size_t>(ch)] = 0;
}

void SdlAudioDevice::SetVolume(int voice, float volume) {
    const int ch = ChannelOf(voice);
    if (ch >= 0) Mix_Volume(ch, ToMixVolume(volume));
}

bool SdlAudioDevice::IsPlaying(int voice) const {
    const int ch = ChannelOf(voice);
    return ch >= 0 && Mix_Playing(ch) != 0;
}

void SdlAudioDevice::PauseAll(bool paused) {
    if (paused)
        Mix_Pause(-1);
    else
        Mix_Resume(-1);
}

}  // namespace platform
