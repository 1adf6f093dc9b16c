// The sheet of paper of one level: its mesh, the markers with which the
// player places a cut, and all the state of cutting and folding.
//
// The class is declared once here; its operations live with their subsystem:
// sheet/ (model, geometry, dispatcher and cut input, cut split, tap cut),
// fold/ (drag fold, corner passing, fold mesh layout, automatic fold).
#pragma once

#include <vector>

#include "engine/camera.h"
#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/renderers.h"
#include "engine/routine.h"
#include "rules/control_type.h"

namespace crease {

using engine::Ref;
using engine::Vector2;
using engine::Vector3;

class WinCheckSliceMode;
class CheckTap;
class ImageProperties;

class Slice169 : public engine::Component {
    CREASE_COMPONENT(Slice169, engine::Component, mainCamera, winCheckSliceMode, checkTap,
                     meshRenderer, lineSegment, lineSlicer, startPoint, mesh, p1, p2, GiayNhan,
                     EdgeOfSelected, imageProperties, foldShadow)
  public:
    // How a cut crosses the sheet (which corners lie beyond it).
    enum class eCasePos : int { TH1 = 0, TH2, TH3, TH4, TH5, TH6, TH7, TH8 };
    // Triangle-list selector while crease ends pass corners.
    enum class eMovePos : int { normal = 0, over1, over2, over3, over4 };

    // --- fields, in declared order ---
    Ref<engine::Camera> mainCamera;
    Ref<WinCheckSliceMode> winCheckSliceMode;
    Ref<crease::CheckTap> checkTap;
    Ref<engine::MeshRenderer> meshRenderer;
    Ref<engine::LineRenderer> lineSegment;  // rubber band while drawing
    Ref<engine::GameObject> lineSlicer;     // its first child is the cut bar
    Ref<engine::GameObject> startPoint;
    float widthRatio = 9.0f;    // W: half width
    float heightRatio = 12.0f;  // H: half height
    Ref<engine::MeshFilter> mesh;
    std::vector<Vector3> vertices;
    std::vector<int> triagles;
    std::vector<Vector2> uvs;
    std::vector<Vector3> verticesOriginal;
    std::vector<Vector3> edgeSliced;
    Vector3 startPos;
    Vector2 VectorMove;
    Vector3 peak0, peak1, peak2, peak3;
    Vector3 currentPos;
    Vector3 oldPos;
    Vector3 diffPos;
    Vector3 diffBetweenCurandOldPos;
    Vector3 moveDirection;
    Vector3 mousePos;
    Vector3 point1, point2;
    Vector3 oldPoint1, oldPoint2;
    Vector3 startMovePoint;  // declared; unused
    bool isHitPoint1 = false;
    Vector3 currentMovePoint;
    Vector3 diffMovePoint;           // declared; unused
    Ref<engine::GameObject> p1, p2;  // handles, colliders tagged "point1" / "point2"
    float disP1 = 0, disP2 = 0;
    Ref<engine::LineRenderer> GiayNhan;        // the previous attempt's cut
    Ref<engine::LineRenderer> EdgeOfSelected;  // outline of the chosen part
    bool isYOver1 = false, isYOver2 = false, isYOver3 = false, isYOver4 = false;
    float MovedDiffP1 = 0, MovedDiffP2 = 0, MovedDiffP3 = 0, MovedDiffP4 = 0;
    float Moved1 = 0, Moved2 = 0, Moved3 = 0, Moved4 = 0;
    float magDiffP = 0;
    Vector3 diffP;
    bool isConfirmSlice = false;  // declared; unused
    bool isSliced = false;
    bool isMoving = false;
    bool isClick = false;
    bool isClickMovePoint = false;
    bool isTutorial = false;
    bool isCalculatorDiff = false, isUpdateOldDiff = false, isCheckPart = false,
         isChoosePart = false, isChooseSmallPart = false, canMove = false;
    eCasePos casePos = eCasePos::TH1;
    std::vector<Vector3> smallPartVertices, bigPartVerteces;
    bool isMovePoint = false;
    bool swap = false;  // set by CalculateDistance; nothing reads it
    crease::Control_Type Control_Type = crease::Control_Type::Slice;
    Ref<ImageProperties> imageProperties;
    bool isSliceTap = false;
    // The soft shadow the moving part casts on the sheet (a mesh just in front
    // of the sheet, outside the moving part).
    Ref<engine::MeshFilter> foldShadow;

    // --- sheet model ---
    void Start() override;  // the start step
    void SetVertices(std::vector<Vector3> v) { vertices = std::move(v); }
    void SetTriagles(std::vector<int> t) { triagles = std::move(t); }
    void MakeOriginMeshData();
    void CreateMesh();
    Vector2 VerToUv(const Vector3& v) const;
    void ReloadScene();

    // --- plane geometry ---
    static constexpr float kNoIntersection = 3.4028235e38f;
    static constexpr float kBorderTolerance = 0.00001f;
    static Vector2 LineIntersection(Vector2 pointA, Vector2 pointB, Vector2 pointC, Vector2 pointD);
    static Vector2 LineIntersection(Vector2 pointA, float angle, Vector2 pointC, Vector2 pointD);
    static std::vector<Vector2> GetLineIntersection(Vector2 pointA, Vector2 pointB, Vector3 peak3,
                                                    Vector3 peak2, Vector3 peak0, Vector3 peak1,
                                                    float width, float height);
    static std::vector<Vector2> GetLineIntersection(Vector2 pointA, float angle, Vector3 peak3,
                                                    Vector3 peak2, Vector3 peak0, Vector3 peak1,
                                                    float width, float height);
    static float RelationPointAndLine(const Vector3& point, const Vector3& point1,
                                      const Vector3& point2);
    float AngleSlice() const;
    static float GetMin(const std::vector<float>& f);
    static Vector2 v3tov2(const Vector3& v) { return {v.x, v.y}; }
    bool CheckRelationshipOfPointAndSmallPolygons();
    bool CheckRelationshiOfPointAndBIgPolygons();

    // --- dispatcher and cut input ---
    void Update() override;  // the per-frame dispatcher
    void Slice();
    void MovePoint();
    void UpdateLineSlicer();
    void SortP1P2();
    void CheckAutoMatch();
    void DisplayGiayNhan(const Vector3& p1, const Vector3& p2);
    // Hides the cut, its handles and markers, the previous attempt's cut and
    // the chosen part's outline (the level is won).
    void HideCutMarkers();

    // --- cut classification and split ---
    // Classifies the cut, orders its ends, measures them and lays out the two
    // parts: the steps every confirmation of a cut runs after any snapping.
    void SplitAlongCut();
    // Remembers the cut as confirmed: the handles' edges and the layout the fold starts from.
    void RememberConfirmedCut();
    void ClassSlicePosition();
    void ClassCentreCut();
    bool CutThroughCentre() const;
    void CalculateDistance();
    void UpdateMeshDataAfterSlice();
    void UpdatePositionMoveVertercies();
    void UpdateVerOfEdgeSliced();

    // --- tap-mode cut ---
    void CheckTap();
    void SliceTap();

    // --- drag fold, corner passing, fold mesh layout ---
    void Move();
    bool IsPeakOver1(const Vector3& peak, bool x, bool y) const;
    void UpdateMeshDataWhenOverPeak(int movePos);
    void UpdateVerticesBackSide();
    void UpdateMeshDataWhenClickSmallerPart();
    void UpdateMeshDataWhenChooseBiggerPart();

    // --- how a fold looks: the back strip darkening toward the crease, and the
    // moving part's shadow ---
    std::vector<engine::Color> FoldShading() const;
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
    engine::GameObject* lineSlicerBar() const;
};

}  // namespace crease
