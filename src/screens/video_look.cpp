/*
 * Compares the wanted look with the one applied on every frame and repaints only on a change.
 * Refresh works out the wanted state, and Apply saves the widgets' colours on the way into grey,
 * paints from those saved colours, and puts them back on the way out. The saved lists match the
 * widget lists by index, so the two must keep the same order while the look is grey.
 */
#include "screens/video_look.h"

#include "save/desktop_settings.h"
#include "services/zk_ad.h"

namespace crease {

// Without an ad service the answer is false, the same as when no video has loaded.
bool RewardedVideoReady() {
    const services::ZKAD* ads = services::ZKAD::instance;
    return ads && ads->IsRewardedReady();
}

void VideoLook::OnEnable() {
    Refresh();
}

void VideoLook::Update() {
    Refresh();
}

void VideoLook::Refresh() {
    const engine::GameObject* mark = videoMark.get();
    // A hidden mark means the control asks for no video, so it keeps its usual look even when none
    // is ready.
    const bool noVideo = mark && mark->activeInHierarchy() && !RewardedVideoReady();
    const bool highContrast = save::DesktopSettings::HighContrast();
    // A change of contrast alone matters only while greyed, as the usual colours do not depend on
    // it.
    if (noVideo == noVideo_ && (!noVideo || highContrast == highContrast_)) return;
    Apply(noVideo, highContrast);
}

namespace {
using Widgets = std::vector<engine::Ref<engine::ui::Widget>>;

// An empty reference still gets an entry, white, so that later colours stay at their widget's
// index.
void Take(const Widgets& widgets, std::vector<engine::Color>& colours) {
    colours.clear();
    for (const auto& w : widgets) colours.push_back(w ? w->color : engine::Color::White());
}

void Restore(const Widgets& widgets, const std::vector<engine::Color>& colours) {
    // Stops at the shorter list, in case widgets were added or removed since the colours were
    // taken.
    for (size_t i = 0; i < widgets.size() && i < colours.size(); ++i)
        if (engine::ui::Widget* w = widgets[i].get()) w->color = colours[i];
}

// `colour`'s rgb with the widget's own alpha (fades keep working).
void Paint(const Widgets& widgets, const std::vector<engine::Color>& own,
           engine::Color (*colour)(engine::Color)) {
    for (size_t i = 0; i < widgets.size() && i < own.size(); ++i)
        if (engine::ui::Widget* w = widgets[i].get()) w->color = colour(own[i]);
}
}  // namespace

void VideoLook::Apply(bool noVideo, bool highContrast) {
    // The own colours are taken as the look greys them, so what the
    // widgets were given when built (or later) comes back unchanged.
    if (noVideo && !noVideo_) {
        // Only on the step from usual to grey: taken again while grey, for instance on a contrast
        // change, the lists would hold the grey itself and the own colours would be lost.
        Take(faces, faceColours_);
        Take(inks, inkColours_);
        Take(pictures, pictureColours_);
    }
    if (noVideo) {
        if (highContrast)
            Paint(faces, faceColours_, [](engine::Color c) {
                return engine::Color{kGreyFaceHighContrast.r, kGreyFaceHighContrast.g,
                                     kGreyFaceHighContrast.b, c.a};
            });
        else
            Paint(faces, faceColours_, [](engine::Color c) {
                return engine::Color{kGreyFace.r, kGreyFace.g, kGreyFace.b, c.a};
            });
        Paint(inks, inkColours_, [](engine::Color c) {
            return engine::Color{kInkOnGrey.r, kInkOnGrey.g, kInkOnGrey.b, c.a};
        });
        // Dims the saved colour, not the current one, so repainting does not darken further: a red
        // of 0.8 becomes 0.36 each time.
        Paint(pictures, pictureColours_, [](engine::Color c) {
            return engine::Color{c.r * kPictureDim, c.g * kPictureDim, c.b * kPictureDim, c.a};
        });
    } else if (noVideo_) {
        Restore(faces, faceColours_);
        Restore(inks, inkColours_);
        Restore(pictures, pictureColours_);
    }
    noVideo_ = noVideo;
    highContrast_ = highContrast;
    if (engine::ui::Widget* struck = struckMark.get()) {
        struck->color = highContrast ? kStruckHighContrast : kStruck;
        struck->gameObject().SetActive(noVideo);
    }
}

}  // namespace crease
