// The sheet of paper of one level: its mesh, the markers with which the
// player places a cut, and all the state of cutting and folding.
//
// The cut and the fold themselves are the paper core's (src/paper/): this
// component is a paper::Sheet (the state the dump shows), takes the pointer
// in, calls the core, acts on what it reports (sounds, log lines, markers)
// and puts the mesh out to the renderer. Here in sheet/: the model and mesh,
// the dispatcher and cut input, the tap cut, the drag fold, the automatic
// fold, the fold's look on the mesh and its shadow. What the sheet asks of
// the level's rules goes through sheet/level_answer.h.
#pragma once

#include <vector>

#include "engine/camera.h"
#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/renderers.h"
#include "engine/routine.h"
#include "paper/cut.h"
#include "paper/sheet.h"
#include "sheet/control_type.h"
#include "sheet/keyboard_cut.h"

namespace crease {

using engine::Ref;
using engine::Vector2;
using engine::Vector3;

class LevelAnswer;
class TapAnswer;
// The level's rules, above the sheet: the sheet names them but never looks
// inside them (it asks them through LevelAnswer and TapAnswer).
class WinCheckSliceMode;
class CheckTap;
class ImageProperties;

class Slice169 : public engine::Component, public paper::Sheet {
    CREASE_COMPONENT(Slice169, engine::Component, mainCamera, winCheckSliceMode, checkTap,
                     meshRenderer, lineSegment, lineSlicer, startPoint, mesh, p1, p2, GiayNhan,
                     EdgeOfSelected, imageProperties, foldShadow)
  public:
    // How a cut crosses the sheet (which corners lie beyond it).
    using eCasePos = paper::CutClass;

    // The sheet's cut and fold state is the paper::Sheet this component is;
    // here are the objects that show it and the input's links.
    Ref<engine::Camera> mainCamera;
    // The level's answer check, tap-mode answer and answer, wired with the
    // level so that the game, its screens and the state dump find them
    // through the sheet. The sheet itself reaches them only as
    // levelAnswer() and tapAnswer() below.
    Ref<WinCheckSliceMode> winCheckSliceMode;
    Ref<crease::CheckTap> checkTap;
    Ref<engine::MeshRenderer> meshRenderer;
    Ref<engine::LineRenderer> lineSegment;  // rubber band while drawing
    Ref<engine::GameObject> lineSlicer;     // its first child is the cut bar
    Ref<engine::GameObject> startPoint;
    Ref<engine::MeshFilter> mesh;
    Ref<engine::GameObject> p1, p2;            // handles, colliders tagged "point1" / "point2"
    Ref<engine::LineRenderer> GiayNhan;        // the previous attempt's cut
    Ref<engine::LineRenderer> EdgeOfSelected;  // outline of the chosen part
    crease::Control_Type Control_Type = crease::Control_Type::Slice;
    Ref<ImageProperties> imageProperties;  // the answer under the sheet; it sets this when it starts
    // The soft shadow the moving part casts on the sheet (a mesh just in front
    // of the sheet, outside the moving part).
    Ref<engine::MeshFilter> foldShadow;
    // Cutting and folding with keys (sheet/keyboard_cut.h).
    KeyboardCut keyboard;

    // --- sheet model: the uncut mesh, and the mesh out to the renderer ---
    void Start() override;  // the start step
    void MakeOriginMeshData();
    void CreateMesh();
    void ReloadScene();

    // --- dispatcher and cut input ---
    void Update() override;  // the per-frame dispatcher
    void Slice();
    void MovePoint();
    // diffPos along the cut, and the cut bar placed on it.
    void UpdateLineSlicer();
    // The cut bar over the cut, its up vector the fold direction
    // (paper::FoldDirection): it shows the direction, it does not hold it.
    void PlaceCutBar();
    void CheckAutoMatch();
    void DisplayGiayNhan(const Vector3& p1, const Vector3& p2);
    // Makes the cut from end a to end b on the border, as the release of a
    // drawn cut does (the keys' cut line comes here too): snapped onto a
    // near answer line, split, its bar and handles shown.
    void ConfirmCut(const Vector3& a, const Vector3& b);
    // The confirmed cut's bar and handles shown, snapped and split.
    void ShowConfirmedCut();
    // In the tutorial only a cut this close to the taught line counts.
    static constexpr float kTutorialBand = 1.0f;
    // Hides the cut, its handles and markers, the previous attempt's cut and
    // the chosen part's outline (the level is won).
    void HideCutMarkers();

    // --- tap-mode cut ---
    void CheckTap();
    void SliceTap();

    // --- drag fold ---
    void Move();

    // --- how a fold looks (sheet/fold_look.h): the back strip's shading goes on
    // the mesh with it, the moving part's shadow on foldShadow ---
    void UpdateFoldShadow();
    void ClearFoldShadow();

    // --- a press that moves nothing: a knock and a small shake of the sheet ---
    void SignalNothingMoves();
    void StepShake(float dt);
    static constexpr float kShakeSeconds = 0.28f;
    float shakeLeft = 0;  // seconds of the shake still to run
    Vector3 shakeRest;    // where the sheet rests while it shakes

    // --- automatic fold ---
    engine::Routine EffectMove(float value);
    void Move(float value);

    // The pointer as a world point with z = 0.
    Vector3 PointerWorld() const;
    // The pointer of this frame as the paper core takes it.
    paper::Pointer PointerFrame() const;
    // What the sheet asks of the level's rules (sheet/level_answer.h): the
    // components on the sheet's object that answer it; none for a sheet on
    // its own.
    LevelAnswer* levelAnswer() const;
    TapAnswer* tapAnswer() const;
    // The answer check says the level is won.
    bool LevelWon() const;
    engine::GameObject* lineSlicerBar() const;
};

}  // namespace crease
