/*
 * Plays skeleton animations on a fixed set of tracks, each with a current entry and a queue.
 * Update advances the clocks and hands over to queued entries; Pose reads the clocks and builds
 * one pose per bone. Entries point to their Animation, which must therefore outlive them.
 */
#include "engine/skeleton/animation_state.h"

#include <algorithm>
#include <cmath>

namespace engine::skeleton {

// Out-of-range tracks are clamped: -1 means track 0.
size_t AnimationState::Index(int track) {
    return static_cast<size_t>(std::clamp(track, 0, kTracks - 1));
}

bool AnimationState::SetAnimation(const SkeletonData& data, int track, const std::string& name,
                                  bool loop) {
    const Animation* a = data.FindAnimation(name);
    if (!a) return false;
    Track& t = tracks_[Index(track)];
    t.playing = true;
    t.current = {a, loop, 0, 0};
    t.queue.clear();
    return true;
}

bool AnimationState::AddAnimation(const SkeletonData& data, int track, const std::string& name,
                                  bool loop, float delay) {
    const Animation* a = data.FindAnimation(name);
    if (!a) return false;
    Track& t = tracks_[Index(track)];
    if (!t.playing) {
        t.playing = true;
        // A delay on an idle track becomes negative time: 0.5 starts at -0.5, and Pose holds the
        // first moment until the clock passes 0.
        t.current = {a, loop, 0, -std::max(delay, 0.0f)};
        return true;
    }
    t.queue.push_back({a, loop, delay, 0});
    return true;
}

void AnimationState::ClearTrack(int track) {
    tracks_[Index(track)] = Track{};
}

void AnimationState::Update(float dt) {
    for (Track& t : tracks_) {
        if (!t.playing) continue;
        t.current.time += dt;
        // Hand over to queued entries whose start has come, carrying the surplus.
        while (!t.queue.empty()) {
            const TrackEntry& next = t.queue.front();
            // A positive delay counts from the start of the current entry; otherwise the next one
            // waits for the animation's end. With duration 1 and time 1.25, it starts at 0.25.
            const float start = next.delay > 0 ? next.delay : t.current.animation->duration;
            if (t.current.loop && next.delay <= 0) break;  // a loop never ends by itself
            if (t.current.time < start) break;
            const float surplus = t.current.time - start;
            // Copied before pop_front, which destroys the entry that next refers to.
            t.current = next;
            t.current.time = surplus;
            t.queue.pop_front();
        }
    }
}

std::vector<BonePose> AnimationState::Pose(const SkeletonData& data) const {
    std::vector<BonePose> poses;
    poses.reserve(data.bones.size());
    for (const Bone& b : data.bones) poses.push_back(b.rest);
    for (const Track& t : tracks_) {
        if (!t.playing || !t.current.animation) continue;
        const Animation& a = *t.current.animation;
        float time = std::max(t.current.time, 0.0f);
        if (t.current.loop && a.duration > 0) time = std::fmod(time, a.duration);
        for (const BoneTimeline& line : a.timelines) {
            if (line.bone < 0 || line.bone >= static_cast<int>(poses.size())) continue;
            const size_t i = static_cast<size_t>(line.bone);
            // Combined with the rest pose, not the pose so far, so a later track replaces an
            // earlier one on the same bone.
            poses[i] = Combine(data.bones[i].rest, SampleTimeline(line, time));
        }
    }
    return poses;
}

// A finished animation without a successor still counts as current until the track is cleared or
// set anew.
const TrackEntry* AnimationState::Current(int track) const {
    const Track& t = tracks_[Index(track)];
    return t.playing ? &t.current : nullptr;
}

}  // namespace engine::skeleton
