// Which animation each track plays: one current entry and a queue. Setting an
// animation replaces the track at once; adding one queues it to start `delay`
// seconds after the entry before it started (0: when that entry ends).
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/skeleton/skeleton_data.h"

namespace engine::skeleton {

struct TrackEntry {
    const Animation* animation = nullptr;
    bool loop = false;
    float delay = 0;  // for a queued entry: seconds after the previous entry starts
    float time = 0;   // seconds since this entry started
};

class AnimationState {
  public:
    static constexpr int kTracks = 4;

    // Both return false (and leave the track alone) for an unknown name.
    bool SetAnimation(const SkeletonData& data, int track, const std::string& name, bool loop);
    bool AddAnimation(const SkeletonData& data, int track, const std::string& name, bool loop,
                      float delay);
    void ClearTrack(int track);

    void Update(float dt);
    // Bone poses (relative to their parents) for the current entries.
    std::vector<BonePose> Pose(const SkeletonData& data) const;

    const TrackEntry* Current(int track) const;
    const std::deque<TrackEntry>& Queue(int track) const { return tracks_[Index(track)].queue; }

  private:
    struct Track {
        bool playing = false;
        TrackEntry current;
        std::deque<TrackEntry> queue;
    };
    static size_t Index(int track);
    Track tracks_[kTracks];
};

}  // namespace engine::skeleton
