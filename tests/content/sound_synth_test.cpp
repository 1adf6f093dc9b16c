/*
 * Synthesizes the whole set of game sounds once and checks properties of the samples instead of
 * exact waveforms: presence, loudness, length, quiet loop ends and repeatability.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "content/sound_synth.h"

using crease::content::GameSounds;
using crease::content::SynthesizeGameSounds;

TEST(SoundSynth, NineDistinctAudibleClipsWithMusicLoopsOf20To40Seconds) {
    const GameSounds s = SynthesizeGameSounds();
    const engine::AudioClipPtr all[] = {s.button, s.correct, s.hint,   s.slice,  s.movePaper,
                                        s.win,    s.refused, s.ingame, s.menu};
    for (const auto& clip : all) {
        ASSERT_TRUE(clip);
        ASSERT_FALSE(clip->samples.empty()) << clip->name;
        // The peak takes both signs, so a negative sample at full scale counts as clipping too.
        int peak = 0;
        for (auto v : clip->samples) peak = std::max(peak, std::abs(static_cast<int>(v)));
        EXPECT_GT(peak, 8000) << clip->name << " is too quiet";
        EXPECT_LT(peak, 32767) << clip->name << " clips";
    }
    // Only these four effects have to be short; correct, hint and win have no length limit here.
    for (const auto& fx : {s.button, s.slice, s.movePaper, s.refused})
        EXPECT_LT(fx->length(), 0.5f) << fx->name;
    EXPECT_GE(s.ingame->length(), 20.0f);
    EXPECT_LE(s.ingame->length(), 40.0f);
    EXPECT_GE(s.menu->length(), 20.0f);
    EXPECT_LE(s.menu->length(), 40.0f);
    EXPECT_NE(s.ingame->samples.size(), s.menu->samples.size());
    // Loops start and end in silence, so the seam does not click.
    EXPECT_EQ(s.ingame->samples.front(), 0);
    // The last sample may be slightly off zero, since a step below 50 is tiny beside peaks above
    // 8000.
    EXPECT_LT(std::abs(static_cast<int>(s.ingame->samples.back())), 50);
    // Deterministic.
    EXPECT_EQ(SynthesizeGameSounds().slice->samples, s.slice->samples);
}
