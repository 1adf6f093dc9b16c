// Fireworks: bursts of coloured sparks that fly out, fall under gravity and
// fade. Deterministic: the same seed and the same frame times give the same
// sparks. Burst centres are picked inside the widget's rectangle. One draw
// command for all sparks.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/texture.h"
#include "engine/ui/widget.h"

namespace engine::ui {

class ParticleEffect : public Widget {
    CREASE_COMPONENT(ParticleEffect, Widget)
  public:
    ParticleEffect();
    ParticleEffect(const ParticleEffect& o);

    std::uint32_t seed = 1;
    int bursts = 5;
    float burstInterval = 0.3f;  // seconds between bursts
    int sparksPerBurst = 40;
    float speedMin = 380, speedMax = 760;  // design units per second
    float gravity = 900;                   // design units per second squared
    float drag = 1.2f;                     // per second
    float lifetime = 1.2f;                 // seconds, varied by up to a third
    float sparkSize = 18;                  // design units
    std::vector<Color> palette;
    Sprite sparkSprite;  // none: a soft round dot
    bool useUnscaledTime = false;

    void Play();  // restarts from the seed
    void Stop();  // clears every spark
    bool isPlaying() const { return playing_; }
    int liveSparks() const { return static_cast<int>(sparks_.size()); }

    struct Spark {
        Vector2 position, velocity;
        float age = 0, life = 1, size = 1;
        Color color;
    };
    const std::vector<Spark>& sparks() const { return sparks_; }

    // Advances the simulation (Update calls it with the frame time).
    void Simulate(float dt);
    void Update() override;
    bool InvokeByName(const std::string& name) override;
    Rect PaintRect() const override;
    void DrawWidget(const WidgetDrawContext& ctx, DrawList& out) const override;

  private:
    float Random01();
    void Burst();

    std::uint32_t rng_ = 1;
    std::vector<Spark> sparks_;
    int burstsDone_ = 0;
    float clock_ = 0;
    bool playing_ = false;
};

// A soft white dot, generated once.
const TexturePtr& SparkTexture();

}  // namespace engine::ui
