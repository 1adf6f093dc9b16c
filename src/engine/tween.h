// Tweens of position, scale, colour and alpha: from, to, duration, curve;
// play forward, play in reverse, reset to the beginning. They advance after
// the per-frame steps, by scaled time.
#pragma once

#include "engine/component.h"
#include "engine/curve.h"
#include "engine/math.h"

namespace engine {

class Tween : public Component {
  public:
    float duration = 1.0f;
    float delay = 0.0f;
    AnimationCurve curve;
    enum class Style { Once, Loop, PingPong } style = Style::Once;

    void PlayForward() { Play(true); }
    void PlayReverse() { Play(false); }
    void Play(bool forward);
    // Back to the start of the current direction (the end when reversed),
    // and show that value.
    void ResetToBeginning();
    void Sample(float factor);
    bool isPlaying() const { return playing_; }
    float factor() const { return factor_; }
    bool forward() const { return direction_ > 0; }

    void TweenUpdate(float dt) override;

  protected:
    virtual void Apply(float curveValue) = 0;

  private:
    float factor_ = 0.0f;
    float direction_ = 1.0f;
    float delayLeft_ = 0.0f;
    bool playing_ = false;
};

class TweenPosition : public Tween {
    CREASE_COMPONENT(TweenPosition, Tween)
  public:
    Vector3 from, to;

  protected:
    void Apply(float t) override;
};

class TweenScale : public Tween {
    CREASE_COMPONENT(TweenScale, Tween)
  public:
    Vector3 from{1, 1, 1}, to{1, 1, 1};

  protected:
    void Apply(float t) override;
};

// Colours the first ColorTarget on the same object.
class TweenColor : public Tween {
    CREASE_COMPONENT(TweenColor, Tween)
  public:
    Color from = Color::White(), to = Color::White();

  protected:
    void Apply(float t) override;
};

// Changes the alpha of the first ColorTarget on the same object.
class TweenAlpha : public Tween {
    CREASE_COMPONENT(TweenAlpha, Tween)
  public:
    float from = 1.0f, to = 1.0f;

  protected:
    void Apply(float t) override;
};

}  // namespace engine
