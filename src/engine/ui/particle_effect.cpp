/*
 * Runs and draws bursts of sparks. Play seeds the generator and fires the first burst; Update then
 * feeds frame time to Simulate, which fires later bursts when they fall due, moves and ages the
 * sparks, and clears playing_ once none are left to fire or fade. Burst takes its randomness from
 * Random01, so adding, removing or reordering those calls changes the picture a seed gives.
 * DrawWidget only reads the sparks and puts them into a single batch.
 */
#include "engine/ui/particle_effect.h"

#include <algorithm>
#include <cmath>

#include "engine/motion.h"
#include "engine/ui/quad_batch.h"
#include "engine/world.h"

namespace engine::ui {

const TexturePtr& SparkTexture() {
    static const TexturePtr dot = [] {
        constexpr int n = 32;
        Image img(n, n);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                // Measured at pixel centres so the dot is symmetric: with n = 32, x = 0 gives
                // -0.96875 and x = 31 gives +0.96875.
                const float dx = (x + 0.5f - n / 2.0f) / (n / 2.0f);
                const float dy = (y + 0.5f - n / 2.0f) / (n / 2.0f);
                const float d = std::sqrt(dx * dx + dy * dy);
                const float a = std::clamp(1.0f - d, 0.0f, 1.0f);
                // Smoothstep on the falloff: flat at the centre and at the rim, so neither a peak
                // nor an edge shows. Halfway out, a = 0.5 stays 0.5; the corners lie beyond d = 1
                // and are fully transparent.
                img.SetPixel(x, y, {1, 1, 1, a * a * (3 - 2 * a)});
            }
        return MakeTexture(std::move(img));
    }();
    return dot;
}

ParticleEffect::ParticleEffect() {
    size = {900, 700};
    palette = {Color::FromRGB(255, 214, 92), Color::FromRGB(240, 110, 90),
               Color::FromRGB(110, 200, 190), Color::FromRGB(160, 130, 230),
               Color::FromRGB(255, 252, 240)};
}

// Settings are copied; the sparks in flight are not.
ParticleEffect::ParticleEffect(const ParticleEffect& o)
    : Widget(o),
      seed(o.seed),
      bursts(o.bursts),
      burstInterval(o.burstInterval),
      sparksPerBurst(o.sparksPerBurst),
      speedMin(o.speedMin),
      speedMax(o.speedMax),
      gravity(o.gravity),
      drag(o.drag),
      lifetime(o.lifetime),
      sparkSize(o.sparkSize),
      palette(o.palette),
      sparkSprite(o.sparkSprite),
      useUnscaledTime(o.useUnscaledTime) {}

// Advances rng_ and returns a value in [0, 1). The top 24 bits fit a float exactly, so the largest
// result is just below 1.
float ParticleEffect::Random01() {
    // xorshift32: tiny, and the same everywhere.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    return static_cast<float>(rng_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleEffect::Play() {
    // Xorshift never leaves zero, so a seed of 0 is replaced by a nonzero constant.
    rng_ = seed ? seed : 0x9E3779B9u;
    sparks_.clear();
    burstsDone_ = 0;
    clock_ = 0;
    // Fireworks are decoration: with motion reduced they are not shown.
    if (ReduceMotion()) {
        playing_ = false;
        return;
    }
    playing_ = true;
    Burst();
}

void ParticleEffect::Stop() {
    sparks_.clear();
    playing_ = false;
}

void ParticleEffect::Burst() {
    ++burstsDone_;
    const Rect area = LocalRect();
    // The centre falls between 15 % and 85 % of the width and 35 % and 95 % of the height, which
    // is the upper part since y points up. The braces fix the order of the draws: x first, then y.
    const Vector2 centre{area.xMin + area.width() * (0.15f + 0.7f * Random01()),
                         area.yMin + area.height() * (0.35f + 0.6f * Random01())};
    // One colour for the whole burst. An empty palette skips this draw, which shifts the random
    // values that follow.
    const Color base =
        palette.empty()
            ? Color::White()
            : palette[static_cast<size_t>(Random01() * palette.size()) % palette.size()];
    for (int i = 0; i < sparksPerBurst; ++i) {
        // Each spark has its own slice of the circle and lands in the first 80 % of it, so the
        // ring is even but not regular. With 40 sparks a slice is 9 degrees, and spark 10 flies
        // between 90 and 97.2.
        const float angle = 2 * kPi * (i + Random01() * 0.8f) / std::max(1, sparksPerBurst);
        const float speed = speedMin + (speedMax - speedMin) * Random01();
        Spark s;
        s.position = centre;
        s.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
        s.life = lifetime * (0.67f + 0.33f * Random01());
        s.size = sparkSize * (0.7f + 0.6f * Random01());
        const float shade = 0.85f + 0.15f * Random01();
        s.color = {std::min(1.0f, base.r * shade + 0.1f), std::min(1.0f, base.g * shade + 0.1f),
                   std::min(1.0f, base.b * shade + 0.1f), 1};
        sparks_.push_back(s);
    }
}

void ParticleEffect::Simulate(float dt) {
    if (!playing_ || dt <= 0) return;
    // Burst k is due at k * burstInterval, counting the one from Play as 0: with 0.3 s the next
    // comes at 0.3, then 0.6. The loop lets one long frame fire all that are due.
    clock_ += dt;
    while (burstsDone_ < bursts && clock_ >= burstsDone_ * burstInterval) Burst();
    // Exponential decay makes drag independent of the frame rate: two half steps multiply to the
    // same factor as one whole step.
    const float slow = std::exp(-drag * dt);
    for (Spark& s : sparks_) {
        s.velocity = s.velocity * slow;
        s.velocity.y -= gravity * dt;
        s.position += s.velocity * dt;
        s.age += dt;
    }
    std::erase_if(sparks_, [](const Spark& s) { return s.age >= s.life; });
    // Both conditions are needed, since all sparks may have faded while a later burst is still to
    // come.
    if (sparks_.empty() && burstsDone_ >= bursts) playing_ = false;
}

void ParticleEffect::Update() {
    Simulate(useUnscaledTime ? world().time.unscaledDeltaTime : world().time.deltaTime);
}

bool ParticleEffect::InvokeByName(const std::string& name) {
    if (name == "Play") {
        Play();
        return true;
    }
    if (name == "Stop") {
        Stop();
        return true;
    }
    return false;
}

Rect ParticleEffect::PaintRect() const {
    Rect r = LocalRect();
    for (const Spark& s : sparks_)
        r = r.Union(Rect::FromCenter(s.position, {s.size * 4, s.size * 4}));
    return r;
}

void ParticleEffect::DrawWidget(const WidgetDrawContext& ctx, DrawList& out) const {
    if (sparks_.empty()) return;
    QuadBatch batch(ctx, sparkSprite.texture ? sparkSprite.texture : SparkTexture());
    for (const Spark& s : sparks_) {
        const float t = s.age / s.life;
        const float fade = 1 - t * t;
        // A streak along the motion: longer while fast.
        const float speed = s.velocity.magnitude();
        // A spark almost at rest has no usable direction; pointing it up avoids dividing by a
        // speed near zero.
        const Vector2 dir = speed > 1e-3f ? s.velocity / speed : Vector2{0, 1};
        const Vector2 side{-dir.y, dir.x};
        const float half = s.size * 0.5f * (1 - 0.5f * t);
        // The tail grows with speed up to 2.5 spark sizes: at 400 units per second it adds 14
        // units behind the spark.
        const float len = half + std::min(speed * 0.035f, s.size * 2.5f);
        const Vector2 head = s.position + dir * half, tail = s.position - dir * len;
        const Vector2 corners[4] = {head + side * half, head - side * half, tail + side * half,
                                    tail - side * half};
        Color c = s.color;
        c.a *= fade;
        batch.AddQuad(corners, {}, Multiply(c, color));
        // A hot white core while the spark is young: it reads as light, not as a speck.
        if (t < 0.6f) {
            const float core = half * 0.45f;
            const Vector2 mid = s.position;
            const Vector2 coreCorners[4] = {mid + dir * core + side * core,
                                            mid + dir * core - side * core,
                                            mid - dir * core + side * core,
                                            mid - dir * core - side * core};
            // Added after the streak so it lies on top. Its alpha reaches zero exactly at t = 0.6,
            // so the core does not pop out when the branch stops.
            batch.AddQuad(coreCorners, {}, Multiply(Color{1, 1, 1, fade * (1 - t / 0.6f)}, color));
        }
    }
    batch.Submit(out);
}

}  // namespace engine::ui
