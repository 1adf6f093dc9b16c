// The single long-lived controller of play: levels, progression, camera,
// music and sound effects.
#pragma once

#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/camera.h"
#include "engine/component.h"
#include "engine/curve.h"
#include "engine/object.h"
#include "rules/control_type.h"

namespace crease {

using engine::Ref;

class Slice169;
class ImageProperties;

class Game : public engine::Component {
    CREASE_COMPONENT(Game, engine::Component, mainCam, images, mapTemplate, playingMap, SFx, Sound)
public:
    static Game* Instance();

    Ref<engine::Camera> mainCam;
    std::vector<Ref<ImageProperties>> images;
    Ref<Slice169> mapTemplate;
    Ref<Slice169> playingMap;
    Ref<engine::AudioSource> SFx;
    Ref<engine::AudioSource> Sound;
    engine::AudioClipPtr sfx_button, sfx_correct, sfx_hint, sfx_slice, sfx_movePaper, sfx_win;
    engine::AudioClipPtr sound_ingame, sound_menu;
    bool isTutorial = false;  // no rule reads it
    int currentMap = 1;
    crease::Control_Type control_Type = crease::Control_Type::Slice;
    engine::AnimationCurve curveOfShowPart;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The camera's orthographic size for a screen: 19.224 up to 16:9, taller
    // screens keep the visible width.
    static float OrthographicSizeFor(int screenWidth, int screenHeight);
    std::string CurrentMapToString() const;
    void LoadMap();
    void DestroyMap();

    void PlayFXButton();
    void PlayFXCorrect();
    void PlayFXHint();
    void PlayFXSlice();
    void PlayFXMovePaper();
    void PlayFXWin();
    void LevelCompleted();

private:
    void PlayFX(const engine::AudioClipPtr& clip);
};

}  // namespace crease
