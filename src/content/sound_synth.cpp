#include "content/sound_synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <future>
#include <memory>
#include <thread>
#include <vector>

#include "engine/thread_start.h"

namespace crease::content {

namespace {

constexpr int kRate = engine::AudioClip::kRate;
constexpr float kTwoPi = 6.2831853f;

// A mono buffer mixed in floats, turned into a stereo clip at the end.
struct Buffer {
    std::vector<float> s;
    explicit Buffer(float seconds) : s(static_cast<size_t>(seconds * kRate), 0.0f) {}
    float duration() const { return static_cast<float>(s.size()) / kRate; }
};

float Note(int midi) {
    return 440.0f * std::pow(2.0f, (midi - 69) / 12.0f);
}

// Small deterministic noise source.
struct Noise {
    std::uint32_t state = 0x12345678u;
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return (state & 0xFFFFFF) / static_cast<float>(0x800000) - 1.0f;
    }
};

enum class Wave { Sine, Soft, Pluck };

// A sine oscillator stepped by rotation: no trigonometry per sample.
struct Oscillator {
    float c, s, x = 1, y = 0;
    explicit Oscillator(float freq)
        : c(std::cos(kTwoPi * freq / kRate)), s(std::sin(kTwoPi * freq / kRate)) {}
    float Next() {
        const float v = y;
        const float nx = x * c - y * s;
        y = x * s + y * c;
        x = nx;
        return v;
    }
};

// Adds a tone with an attack/decay envelope; Soft adds a quiet octave, Pluck
// a fading third harmonic for a little brightness.
void Tone(Buffer& b, float start, float length, float freq, float gain, float attack, float decay,
          Wave wave = Wave::Sine) {
    const int first = static_cast<int>(start * kRate);
    const int count = static_cast<int>(length * kRate);
    const int attackSamples = std::max(1, static_cast<int>(attack * kRate));
    const float decayStep = std::exp(-1.0f / (decay * kRate));
    const float brightStep = std::exp(-6.0f / kRate);
    Oscillator o1(freq), o2(2 * freq), o3(3 * freq);
    float env = 0, bright = 1;
    for (int i = 0; i < count; ++i) {
        const size_t k = static_cast<size_t>(first + i);
        if (k >= b.s.size()) break;
        env = i < attackSamples ? static_cast<float>(i) / attackSamples : env * decayStep;
        const float tail =
            std::min(1.0f, static_cast<float>(count - i) / kRate * 40.0f);  // no click at the end
        float v = o1.Next();
        if (wave == Wave::Soft) v = 0.8f * v + 0.2f * o2.Next();
        if (wave == Wave::Pluck) {
            v = 0.75f * v + 0.25f * o3.Next() * bright;
            bright *= brightStep;
        }
        b.s[k] += gain * env * tail * v;
    }
}

// Filtered noise with a moving cut-off: a swish of paper.
void Swish(Buffer& b, float start, float length, float gain, float fromCut, float toCut, Noise& n) {
    const int first = static_cast<int>(start * kRate);
    const int count = static_cast<int>(length * kRate);
    float low = 0, band = 0;
    for (int i = 0; i < count; ++i) {
        const size_t k = static_cast<size_t>(first + i);
        if (k >= b.s.size()) break;
        const float t = static_cast<float>(i) / count;
        const float cut = fromCut + (toCut - fromCut) * t;
        const float f = 2.0f * std::sin(3.14159f * std::min(cut, 8000.0f) / kRate);
        const float x = n.Next();
        low += f * band;
        const float high = x - low - 0.5f * band;
        band += f * high;
        const float env = std::sin(3.14159f * t) * std::exp(-t * 2.0f);
        b.s[k] += gain * env * band;
    }
}

engine::AudioClipPtr ToClip(const char* name, const Buffer& b, float peak = 0.8f,
                            bool loop = false) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = name;
    float maxAbs = 1e-6f;
    for (float v : b.s) maxAbs = std::max(maxAbs, std::fabs(v));
    const float scale = peak / maxAbs;
    const size_t n = b.s.size();
    clip->samples.resize(n * 2);
    // Loops fade their first and last few milliseconds so the seam is clean.
    const size_t fade = loop ? static_cast<size_t>(0.02f * kRate) : 0;
    for (size_t i = 0; i < n; ++i) {
        float v = b.s[i] * scale;
        if (fade && i < fade) v *= static_cast<float>(i) / fade;
        if (fade && i + fade >= n) v *= static_cast<float>(n - i) / fade;
        const auto q = static_cast<std::int16_t>(std::clamp(v, -1.0f, 1.0f) * 32767.0f);
        clip->samples[2 * i] = q;
        clip->samples[2 * i + 1] = q;
    }
    return clip;
}

engine::AudioClipPtr Button() {
    Buffer b(0.09f);
    Tone(b, 0, 0.09f, 1320, 1.0f, 0.002f, 0.018f);
    Tone(b, 0, 0.09f, 660, 0.5f, 0.002f, 0.025f);
    return ToClip("sfx_button", b, 0.5f);
}

engine::AudioClipPtr Correct() {
    Buffer b(0.9f);
    const int notes[] = {72, 76, 79, 84};  // C E G C
    for (int i = 0; i < 4; ++i)
        Tone(b, i * 0.08f, 0.7f, Note(notes[i]), 1.0f, 0.005f, 0.22f, Wave::Pluck);
    return ToClip("sfx_correct", b, 0.7f);
}

engine::AudioClipPtr Hint() {
    Buffer b(0.8f);
    const int notes[] = {88, 91, 93, 96, 100};
    for (int i = 0; i < 5; ++i) Tone(b, i * 0.05f, 0.5f, Note(notes[i]), 0.6f, 0.003f, 0.12f);
    return ToClip("sfx_hint", b, 0.55f);
}

engine::AudioClipPtr SliceSound() {
    Buffer b(0.3f);
    Noise n;
    Swish(b, 0, 0.3f, 1.0f, 6500, 1800, n);
    return ToClip("sfx_slice", b, 0.6f);
}

engine::AudioClipPtr MovePaper() {
    Buffer b(0.18f);
    Noise n{0xBADC0FFEu};
    Swish(b, 0, 0.18f, 1.0f, 900, 2600, n);
    Swish(b, 0.03f, 0.12f, 0.6f, 3000, 1500, n);
    return ToClip("sfx_movePaper", b, 0.5f);
}

// A soft, low double knock: heard, but not a fault.
engine::AudioClipPtr Refused() {
    Buffer b(0.2f);
    Tone(b, 0, 0.09f, Note(50), 1.0f, 0.003f, 0.03f, Wave::Pluck);
    Tone(b, 0.08f, 0.1f, Note(47), 0.8f, 0.003f, 0.035f, Wave::Pluck);
    return ToClip("sfx_refused", b, 0.45f);
}

engine::AudioClipPtr Win() {
    Buffer b(2.2f);
    const int run[] = {67, 72, 76, 79};
    for (int i = 0; i < 4; ++i)
        Tone(b, i * 0.12f, 0.5f, Note(run[i]), 0.8f, 0.005f, 0.2f, Wave::Pluck);
    for (int m : {72, 76, 79, 84}) Tone(b, 0.5f, 1.7f, Note(m), 0.5f, 0.02f, 0.7f, Wave::Soft);
    Tone(b, 0.5f, 1.7f, Note(48), 0.5f, 0.02f, 0.8f, Wave::Soft);
    return ToClip("sfx_win", b, 0.75f);
}

// A looping piece: a pad on each chord, a bass on the beats, and a plucked
// melody from the pentatonic scale.
engine::AudioClipPtr Music(const char* name, float bpm, const std::vector<std::vector<int>>& chords,
                           const std::vector<int>& melody, int barsPerChord) {
    const float beat = 60.0f / bpm;
    const float bar = 4 * beat;
    const int bars = static_cast<int>(chords.size()) * barsPerChord;
    Buffer b(bars * bar);
    auto playBar = [&](Buffer& into, int i) {
        const auto& chord = chords[static_cast<size_t>(i / barsPerChord)];
        const float t = i * bar;
        for (int m : chord) Tone(into, t, bar + 0.05f, Note(m), 0.16f, 0.4f, 2.5f, Wave::Soft);
        for (int k = 0; k < 4; ++k)
            Tone(into, t + k * beat, beat, Note(chord[0] - 12), 0.22f, 0.01f, 0.35f);
        for (int k = 0; k < 8; ++k) {
            const int m = melody[static_cast<size_t>((i * 8 + k) % melody.size())];
            if (m > 0)
                Tone(into, t + k * beat / 2, beat * 1.5f, Note(m), 0.2f, 0.004f, 0.3f, Wave::Pluck);
        }
    };
    // The bars are shared among a fixed number of workers, each mixing into its
    // own buffer, summed in a fixed order: the same samples on every machine.
    constexpr int kWorkers = 4;
    std::vector<Buffer> parts(kWorkers - 1, Buffer(b.duration()));
    std::vector<std::thread> workers;
    // A worker that cannot start plays its bars here: the same samples.
    for (int w = 1; w < kWorkers; ++w)
        workers.push_back(engine::StartOrRunHere(
            [&, w] {
                for (int i = w; i < bars; i += kWorkers) playBar(parts[static_cast<size_t>(w - 1)], i);
            },
            "making the music"));
    for (int i = 0; i < bars; i += kWorkers) playBar(b, i);
    for (std::thread& t : workers)
        if (t.joinable()) t.join();
    for (const Buffer& part : parts)
        for (size_t k = 0; k < b.s.size(); ++k) b.s[k] += part.s[k];
    return ToClip(name, b, 0.45f, true);
}

}  // namespace

GameSounds SynthesizeGameSounds() {
    // Each sound is independent: they are made side by side, the two long
    // music loops first, so that start-up waits only for the longest one.
    // 96 bpm, C G Am F, three bars each: 30 seconds.
    // Either may be made later on this thread when no thread can be had.
    auto ingame = std::async(std::launch::async | std::launch::deferred, [] {
        return Music("sound_ingame", 96, {{60, 64, 67}, {55, 59, 62}, {57, 60, 64}, {53, 57, 60}},
                     {72, 0, 74, 76, 0, 79, 76, 74, 72, 0, 69, 0,  67, 69, 72, 0,
                      76, 0, 74, 72, 0, 74, 76, 79, 81, 0, 79, 76, 0,  74, 72, 0},
                     3);
    });
    // 80 bpm, Am F C G, two bars each: 24 seconds.
    auto menu = std::async(std::launch::async | std::launch::deferred, [] {
        return Music("sound_menu", 80, {{57, 60, 64}, {53, 57, 60}, {60, 64, 67}, {55, 59, 62}},
                     {69, 0, 0, 72, 0, 74, 0, 0, 76, 0, 74, 0,  72, 0, 69, 0,
                      67, 0, 0, 69, 0, 72, 0, 0, 74, 0, 0,  72, 0,  0, 0,  0},
                     2);
    });
    GameSounds s;
    s.button = Button();
    s.correct = Correct();
    s.hint = Hint();
    s.slice = SliceSound();
    s.movePaper = MovePaper();
    s.win = Win();
    s.refused = Refused();
    s.ingame = ingame.get();
    s.menu = menu.get();
    return s;
}

const GameSounds& SharedGameSounds() {
    static const GameSounds sounds = SynthesizeGameSounds();
    return sounds;
}

}  // namespace crease::content
