/*
 * Moves a factor between 0 and 1 over time and applies the curve's value there to a position,
 * scale, colour or alpha. Play only sets direction and delay; the update then spends the delay,
 * steps the factor and samples it.
 */
#include "engine/tween.h"

#include <algorithm>

#include "engine/motion.h"
#include "engine/object.h"
#include "engine/renderers.h"

namespace engine {

// The factor is kept, so reversing halfway returns from the value shown.
void Tween::Play(bool forward) {
    direction_ = forward ? 1.0f : -1.0f;
    playing_ = true;
    delayLeft_ = delay * TweenDurationScale();
}

void Tween::ResetToBeginning() {
    factor_ = direction_ < 0 ? 1.0f : 0.0f;
    delayLeft_ = delay * TweenDurationScale();
    Sample(factor_);
}

void Tween::Sample(float factor) {
    Apply(curve.Evaluate(std::clamp(factor, 0.0f, 1.0f)));
}

void Tween::TweenUpdate(float dt) {
    if (!playing_) return;
    if (delayLeft_ > 0) {
        delayLeft_ -= dt;
        if (delayLeft_ > 0) return;
        // Time past the delay still counts: 0.1 left and a dt of 0.25 leave 0.15 to play.
        dt = -delayLeft_;
    }
    const float length = duration * TweenDurationScale();
    const float step = length > 0 ? dt / length : 1.0f;
    factor_ += step * direction_;
    if (style == Style::Loop) {
        if (factor_ > 1) factor_ -= 1;
        if (factor_ < 0) factor_ += 1;
    } else if (style == Style::PingPong) {
        if (factor_ > 1) {
            // Reflects the overshoot: 1.2 becomes 0.8, now heading down.
            factor_ = 2 - factor_;
            direction_ = -direction_;
        }
        if (factor_ < 0) {
            factor_ = -factor_;
            direction_ = -direction_;
        }
    } else if (factor_ >= 1 || factor_ <= 0) {
        factor_ = std::clamp(factor_, 0.0f, 1.0f);
        playing_ = false;
    }
    // Also runs on the frame a Once tween stops, so its end value is shown.
    Sample(factor_);
}

void TweenPosition::Apply(float t) {
    transform().localPosition = from + (to - from) * t;
}

void TweenScale::Apply(float t) {
    transform().localScale = from + (to - from) * t;
}

namespace {
ColorTarget* FindTarget(const GameObject& o) {
    for (auto& c : o.components())
        if (auto* t = dynamic_cast<ColorTarget*>(c.get())) return t;
    return nullptr;
}
}  // namespace

void TweenColor::Apply(float t) {
    if (auto* target = FindTarget(gameObject())) target->SetColor(Color::Lerp(from, to, t));
}

void TweenAlpha::Apply(float t) {
    if (auto* target = FindTarget(gameObject())) {
        // Starts from the current colour, so red, green and blue set elsewhere survive.
        Color c = target->GetColor();
        c.a = from + (to - from) * t;
        target->SetColor(c);
    }
}

}  // namespace engine
