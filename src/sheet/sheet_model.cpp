// The sheet's data model: start step, the uncut mesh, picture mapping.
#include "engine/scene.h"
#include "engine/world.h"
#include "sheet/fold_look.h"
#include "sheet/level_answer.h"
#include "sheet/slice169.h"

namespace crease {

void Slice169::Start() {
    if (auto* seg = lineSegment.get()) seg->SetPositionCount(2);
    if (auto* slicer = lineSlicer.get()) slicer->SetActive(false);
    // Must come before MakeOriginMeshData, which builds the vertices from the corners.
    paper::SetCorners(*this);
    edgeSliced = {};
    // Must be found before CreateMesh below: with this ref empty it returns at once and skips even
    // the shadow update.
    mesh = gameObject().GetComponent<engine::MeshFilter>();
    diffBetweenCurandOldPos = {0, 0, 0};
    // The level hands the sheet its camera and control type; a sheet on its
    // own uses the world's camera.
    if (!mainCamera) mainCamera = world().mainCamera();
    isSliced = false;
    isClick = false;
    MakeOriginMeshData();
    CreateMesh();
    isSliceTap = false;
}

void Slice169::MakeOriginMeshData() {
    vertices = {peak0, peak1, peak2, peak3};
    uvs = std::vector<Vector2>(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) uvs[i] = paper::UvOf(*this, vertices[i]);
    // The triangles share the edge from peak1 to peak2; the second runs it backwards (2, 1), so
    // both wind the same way.
    triagles = {0, 1, 2, 2, 1, 3};
}

void Slice169::CreateMesh() {
    auto* filter = mesh.get();
    if (!filter) return;
    engine::Mesh& m = filter->mesh;
    m.Clear();
    m.SetVertices(vertices);
    m.SetTriangles(triagles);
    m.SetUVs(uvs);
    // Shading needs exactly 16 vertices; the uncut sheet has 4 and gets no colours.
    if (vertices.size() == 16) m.SetColors(FoldShading(*this));
    UpdateFoldShadow();
}

// Loads scene 1 whichever scene is running; without a current scene manager it does nothing.
void Slice169::ReloadScene() {
    if (auto* scenes = engine::SceneManager::Current()) scenes->LoadScene(1);
}

Vector3 Slice169::PointerWorld() const {
    const engine::Camera* cam = mainCamera ? mainCamera.get() : world().mainCamera();
    // With no camera at all the result is the origin, which a caller can't tell from a pointer
    // there.
    if (!cam) return {};
    Vector3 p = cam->ScreenToWorldPoint(world().input.mousePosition());
    p.z = 0;
    return p;
}

LevelAnswer* Slice169::levelAnswer() const {
    return gameObject().GetComponent<LevelAnswer>();
}

TapAnswer* Slice169::tapAnswer() const {
    return gameObject().GetComponent<TapAnswer>();
}

// A sheet without an answer component counts as not won.
bool Slice169::LevelWon() const {
    const LevelAnswer* answer = levelAnswer();
    return answer && answer->Won();
}

engine::GameObject* Slice169::lineSlicerBar() const {
    auto* slicer = lineSlicer.get();
    // The empty test guards front(); callers must expect null.
    if (!slicer || slicer->children().empty()) return nullptr;
    return slicer->children().front().get();
}

}  // namespace crease
