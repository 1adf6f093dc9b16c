// How a control that is paid by a rewarded video looks: as usual while a
// video can be shown, greyed with its video mark struck through while none
// can, so a press that would get no video is not promised one. It follows the
// provider frame by frame: the look comes back once a video has loaded.
#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/ui/widget.h"

namespace crease {

// Whether a rewarded video can be shown now.
bool RewardedVideoReady();

class VideoLook : public engine::Component {
    CREASE_COMPONENT(VideoLook, engine::Component, videoMark, struckMark, faces, inks, pictures)
  public:
    // The control asks for a video while this mark is shown (a hint already
    // paid, a special level already opened hide it).
    engine::Ref<engine::GameObject> videoMark;
    // Laid over the video mark; shown while no video can be had.
    engine::Ref<engine::ui::Widget> struckMark;
    // Buttons and badges: greyed while no video can be had.
    std::vector<engine::Ref<engine::ui::Widget>> faces;
    // Icons and text on the faces: white on the grey.
    std::vector<engine::Ref<engine::ui::Widget>> inks;
    // Pictures: dimmed while no video can be had.
    std::vector<engine::Ref<engine::ui::Widget>> pictures;

    void OnEnable() override;
    void Update() override;
    // Whether the control shows that no video can be had.
    bool showsNoVideo() const { return noVideo_; }

    static constexpr engine::Color kGreyFace = engine::Color::FromRGB(132, 124, 116);
    // Darker with High contrast, so white icons and text stay far apart from it.
    static constexpr engine::Color kGreyFaceHighContrast = engine::Color::FromRGB(64, 64, 64);
    static constexpr engine::Color kInkOnGrey = engine::Color::FromRGB(255, 251, 242);
    // The stroke across the white video mark: dark on the grey, the focus
    // ring's yellow with High contrast.
    static constexpr engine::Color kStruck = engine::Color::FromRGB(40, 34, 30);
    static constexpr engine::Color kStruckHighContrast = engine::Color::FromRGB(255, 236, 0);
    static constexpr float kPictureDim = 0.45f;

  private:
    void Refresh();
    void Apply(bool noVideo, bool highContrast);

    bool noVideo_ = false;
    bool highContrast_ = false;
    // The widgets' own colours, taken as the look greys them.
    std::vector<engine::Color> faceColours_, inkColours_, pictureColours_;
};

}  // namespace crease
