#include "services/house_video.h"

#include <algorithm>
#include <cmath>

#include "engine/log.h"
#include "engine/time.h"
#include "engine/world.h"

namespace services {
namespace {

using engine::Color;
using engine::Rect;
using engine::Vector2;

const Color kShade = Color::FromRGB(40, 36, 32);
const Color kPaper = Color::FromRGB(246, 240, 226);
const Color kPaperBack = Color::FromRGB(214, 203, 180);
const Color kInk = Color::FromRGB(60, 52, 44);
const Color kAccent = Color::FromRGB(214, 96, 72);
const Color kDone = Color::FromRGB(86, 160, 96);

// Segments a b c d e f g of a seven-segment digit, bit 0 = a.
constexpr int kDigitSegments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};

constexpr float kCardBob = 0.01f;
constexpr float kCardShadow = 0.03f;

float ProgressBarHeight(float screenHeight) {
    return std::max(6.0f, screenHeight * 0.008f);
}

void DrawDigit(int digit, float x, float y, float w, float h, Color color) {
    const float t = w * 0.18f;  // stroke
    const float half = h / 2;
    const Rect segments[7] = {
        {x, y, w, t},                    // a
        {x + w - t, y, t, half},         // b
        {x + w - t, y + half, t, half},  // c
        {x, y + h - t, w, t},            // d
        {x, y + half, t, half},          // e
        {x, y, t, half},                 // f
        {x, y + half - t / 2, w, t},     // g
    };
    const int mask = kDigitSegments[std::clamp(digit, 0, 9)];
    for (int i = 0; i < 7; ++i)
        if (mask & (1 << i)) engine::GUI::DrawRect(segments[i], color);
}

// A thick line as a quad.
void DrawBar(Vector2 a, Vector2 b, float thickness, Color color) {
    const Vector2 d = (b - a).normalized();
    const Vector2 n{-d.y * thickness / 2, d.x * thickness / 2};
    const Vector2 quad[4] = {a + n, b + n, b - n, a - n};
    engine::GUI::DrawQuad(quad, color);
}

// The sponsor card at rest, below the row of the close button and the
// countdown and above the progress bar at every aspect; it bobs by up to
// kCardBob of the screen's height and casts a shadow kCardShadow of its width.
Rect CardRect(int screenWidth, int screenHeight) {
    const float w = static_cast<float>(screenWidth), h = static_cast<float>(screenHeight);
    const Rect close = HouseVideoOverlay::CloseRect(screenWidth, screenHeight);
    const float gap = close.y;  // the close button's own margin
    const float bob = h * kCardBob;
    // Free for the card, its bob and its shadow: between the row of the close
    // button and countdown and the progress bar at the bottom.
    const float top = close.y + close.height + gap + bob;
    const float bottom = h - ProgressBarHeight(h) - gap - bob;
    constexpr float kAspect = 1.25f;  // height over width
    const float fitted = (bottom - top) / (kAspect + kCardShadow);
    const float cw = std::max(0.0f, std::min(w * 0.7f, fitted));
    const float ch = cw * kAspect;
    // Centred on the screen where it fits (portrait), else in the free band.
    const float y = std::clamp((h - ch) / 2, top, std::max(top, bottom - ch - cw * kCardShadow));
    return {(w - cw) / 2, y, cw, ch};
}

}  // namespace

// --- the provider ------------------------------------------------------------

HouseVideoAds::~HouseVideoAds() {
    threads_.JoinAll();
}

void HouseVideoAds::Initialize(
    std::function<void(const std::map<std::string, std::string>&)> done) {
    threads_.Start([done = std::move(done)] {
        if (done) done({{"house", "ready"}});
    });
    if (WorkersAwaited()) threads_.JoinAll();
}

void HouseVideoAds::SetRewardHandler(std::function<void()> onRewarded) {
    std::lock_guard lock(mutex_);
    onRewarded_ = std::move(onRewarded);
}

void HouseVideoAds::SetCloseHandler(std::function<void()> onClosed) {
    std::lock_guard lock(mutex_);
    onClosed_ = std::move(onClosed);
}

void HouseVideoAds::LoadRewarded(const std::string& adUnitId) {
    if (!serveVideos_) return;
    std::lock_guard lock(mutex_);
    loadRequested_ = true;
    // Game time, not the wall clock: a run with a fixed frame time finds the
    // video ready after the same frames on a fast and a slow machine.
    readyAt_ = engine::EngineClockSeconds() + kLoadSeconds;
    engine::Log::Info("House video loading for " + adUnitId);
}

bool HouseVideoAds::IsLoaded() const {
    if (showing_.load()) return false;
    std::lock_guard lock(mutex_);
    return loadRequested_ && engine::EngineClockSeconds() >= readyAt_;
}

void HouseVideoAds::ShowRewarded() {
    if (!IsLoaded()) return;
    {
        std::lock_guard lock(mutex_);
        loadRequested_ = false;  // this video is used up
    }
    engine::World* world = engine::World::CurrentOrNull();
    if (!world) return;
    showing_.store(true);
    engine::GameObject* object = world->CreateObject("HouseVideo");
    world->KeepOnSceneLoad(object);
    object->AddComponent<HouseVideoOverlay>()->ads = this;
    engine::GUI::SetPointerCapture(true);
}

void HouseVideoAds::Closed(bool earned) {
    showing_.store(false);
    std::function<void()> rewarded, closed;
    {
        std::lock_guard lock(mutex_);
        rewarded = onRewarded_;
        closed = onClosed_;
    }
    // A real SDK reports from its own thread; so does this one.
    threads_.Start([earned, rewarded, closed] {
        if (earned && rewarded) rewarded();
        if (closed) closed();
    });
    // Under a fixed clock the report lands in this frame on any machine, as
    // the start's does: however fast the frames run, a reward is never late.
    if (WorkersAwaited()) threads_.JoinAll();
}

// --- the overlay -------------------------------------------------------------

int HouseVideoOverlay::SecondsLeft() const {
    return static_cast<int>(std::ceil(std::max(0.0f, HouseVideoAds::kPlaySeconds - elapsed)));
}

Rect HouseVideoOverlay::CloseRect(int screenWidth, int screenHeight) {
    const float side = std::max(48.0f, std::min(screenWidth, screenHeight) * 0.125f);
    return {screenWidth - side - side * 0.5f, side * 0.5f, side, side};
}

void HouseVideoOverlay::Update() {
    if (!closed) elapsed += world().time.unscaledDeltaTime;
}

void HouseVideoOverlay::OnGUI() {
    if (closed) return;
    const int W = world().screen.width, H = world().screen.height;
    const float w = static_cast<float>(W), h = static_cast<float>(H);
    engine::GUI::DrawRect({0, 0, w, h}, kShade);
    DrawSponsorCard(w, h);
    DrawCountdown(w, h);

    const Rect close = CloseRect(W, H);
    engine::GUIStyle style;
    style.normal.color = SecondsLeft() == 0 ? kDone : kPaperBack;
    style.hover.color = Color::Lerp(style.normal.color, kPaper, 0.5f);
    style.active.color = kAccent;
    bool clicked = false;
    {
        engine::GUI::OverlayScope overlay;  // the one button that takes the pointer
        clicked = engine::GUI::Button(close, style);
    }
    const float m = close.width * 0.28f;
    DrawBar({close.x + m, close.y + m}, {close.x + close.width - m, close.y + close.height - m},
            close.width * 0.1f, kInk);
    DrawBar({close.x + close.width - m, close.y + m}, {close.x + m, close.y + close.height - m},
            close.width * 0.1f, kInk);
    // The keys are the overlay's alone while it is up: Esc closes it at any
    // time (like the close button), Enter and Space once the reward is earned.
    const engine::Input& keys = world().input;
    if (keys.RawKeyDown(engine::Key::Escape)) clicked = true;
    if (SecondsLeft() == 0 &&
        (keys.RawKeyDown(engine::Key::Enter) || keys.RawKeyDown(engine::Key::Space)))
        clicked = true;
    if (clicked) Close();
}

// A sheet of paper whose corner folds over and back, with a picture of
// stripes on it: the game's own look as a sponsor card.
void HouseVideoOverlay::DrawSponsorCard(float w, float h) {
    const Rect card = CardRect(static_cast<int>(w), static_cast<int>(h));
    const float cw = card.width, ch = card.height;
    const float bob = std::sin(elapsed * 2.0f) * h * kCardBob;
    const float x = card.x, y = card.y + bob;
    engine::GUI::DrawRect({x + cw * kCardShadow, y + cw * kCardShadow, cw, ch},
                          Color{0, 0, 0, 0.35f});
    engine::GUI::DrawRect({x, y, cw, ch}, kPaper);
    for (int i = 0; i < 5; ++i) {
        const float sw = cw * (0.75f - 0.1f * i) * (0.8f + 0.2f * std::sin(elapsed * 3 + i));
        engine::GUI::DrawRect({x + cw * 0.12f, y + ch * (0.15f + 0.12f * i), sw, ch * 0.06f},
                              i % 2 ? kAccent : kInk);
    }
    // The folding corner: its size breathes with time.
    const float f = cw * (0.15f + 0.2f * (0.5f + 0.5f * std::sin(elapsed * 1.6f)));
    const Vector2 corner{x + cw, y + ch};
    const Vector2 a{corner.x - f, corner.y}, b{corner.x, corner.y - f};
    const Vector2 hidden[4] = {a, b, corner, corner};
    engine::GUI::DrawQuad(hidden, kShade);
    const Vector2 flap[4] = {a, b, {corner.x - f, corner.y - f}, {corner.x - f, corner.y - f}};
    engine::GUI::DrawQuad(flap, kPaperBack);
}

void HouseVideoOverlay::DrawCountdown(float w, float h) {
    const Rect close = CloseRect(static_cast<int>(w), static_cast<int>(h));
    const int left = SecondsLeft();
    if (left > 0) {
        const float dh = close.height * 0.8f, dw = dh * 0.55f;
        DrawDigit(left, close.x - dw * 2.0f, close.y + close.height * 0.1f, dw, dh, kPaper);
    }
    // Progress along the bottom edge.
    const float progress = std::min(1.0f, elapsed / HouseVideoAds::kPlaySeconds);
    const float barH = ProgressBarHeight(h);
    engine::GUI::DrawRect({0, h - barH, w, barH}, kInk);
    engine::GUI::DrawRect({0, h - barH, w * progress, barH}, progress >= 1 ? kDone : kAccent);
}

void HouseVideoOverlay::Close() {
    closed = true;
    engine::GUI::SetPointerCapture(false);
    if (ads) ads->Closed(elapsed >= HouseVideoAds::kPlaySeconds);
    world().Destroy(&gameObject());
}

HouseVideoOverlay::~HouseVideoOverlay() {
    if (!closed) engine::GUI::SetPointerCapture(false);
}

void HouseVideoOverlay::OnDestroy() {
    // Torn down without a close (the world went away): release the pointer.
    if (!closed) {
        engine::GUI::SetPointerCapture(false);
        if (ads) ads->Closed(false);
        closed = true;
    }
}

}  // namespace services
