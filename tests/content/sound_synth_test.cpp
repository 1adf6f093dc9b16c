#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <initializer_list>

#include "content/sound_synth.h"

using crease::content::GameSounds;
using crease::content::SynthesizeGameSounds;

TEST(SoundSynth, NineDistinctAudibleClipsWithMusicLoopsOf20To40Seconds) {
    const GameSounds s = SynthesizeGameSounds();
    const engine::AudioClipPtr all[] = {s.button, s.correct, s.hint,   s.slice, s.movePaper,
                                        s.win,    s.refused, s.ingame, s.menu};
    for (const auto& clip : all) {
        ASSERT_TRUE(clip);
        ASSERT_FALSE(clip->samples.empty()) << clip->name;
        int peak = 0;
        for (auto v : clip->samples) peak = std::max(peak, std::abs(static_cast<int>(v)));
        EXPECT_GT(peak, 8000) << clip->name << " is too quiet";
        EXPECT_LT(peak, 32767) << clip->name << " clips";
    }
    for (const auto& fx : {s.button, s.slice, s.movePaper, s.refused})
        EXPECT_LT(fx->length(), 0.5f) << fx->name;
    EXPECT_GE(s.ingame->length(), 20.0f);
    EXPECT_LE(s.ingame->length(), 40.0f);
    EXPECT_GE(s.menu->length(), 20.0f);
    EXPECT_LE(s.menu->length(), 40.0f);
    EXPECT_NE(s.ingame->samples.size(), s.menu->samples.size());
    // Loops start and end in silence, so the seam does not click.
    EXPECT_EQ(s.ingame->samples.front(), 0);
    EXPECT_LT(std::abs(static_cast<int>(s.ingame->samples.back())), 50);
    // Deterministic.
    EXPECT_EQ(SynthesizeGameSounds().slice->samples, s.slice->samples);
}

namespace {

// The largest |sample| of `clips` started together, mixed at full volume
// through the mix's headroom, as a share of full scale.
float MixedPeak(std::initializer_list<const engine::AudioClip*> clips) {
    size_t longest = 0;
    for (const engine::AudioClip* c : clips) longest = std::max(longest, c->samples.size());
    float peak = 0;
    for (size_t i = 0; i < longest; ++i) {
        float sum = 0;
        for (const engine::AudioClip* c : clips)
            if (i < c->samples.size()) sum += c->samples[i] * engine::kMixHeadroom;
        peak = std::max(peak, std::abs(sum) / 32767.0f);
    }
    return peak;
}

}  // namespace

// What sounds together in play stays under full scale: at level 2's start a
// click, the automatic hint's chime and the music (which clipped 94 samples
// at full scale without headroom), the win's chime over a cut, the fold's
// sounds over the music. Each clip is also taken at its loudest moment
// against the others' loudest, the worst case of any timing.
TEST(SoundSynth, SoundsThatCoincideStayUnderFullScale) {
    const crease::content::GameSounds& s = crease::content::SharedGameSounds();
    auto peakOf = [](const engine::AudioClipPtr& c) {
        float p = 0;
        for (std::int16_t v : c->samples) p = std::max(p, std::abs(v) / 32767.0f);
        return p;
    };
    EXPECT_LT(MixedPeak({s.button.get(), s.hint.get(), s.ingame.get()}), 0.99f);
    EXPECT_LT(MixedPeak({s.correct.get(), s.slice.get(), s.ingame.get()}), 0.99f);
    EXPECT_LT(MixedPeak({s.movePaper.get(), s.refused.get(), s.ingame.get()}), 0.99f);
    const float worst =
        (peakOf(s.button) + peakOf(s.hint) + peakOf(s.ingame)) * engine::kMixHeadroom;
    EXPECT_LT(worst, 1.0f) << "a click and the hint's chime at their loudest over the music";
}
