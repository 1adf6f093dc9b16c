/*
 * Turns the state of one sheet into a single JSON object, reading it through a const reference.
 * The J overloads write vectors as arrays of numbers, List applies them to whole lists, and
 * DumpSheet puts these beside the plain fields, the flags, the visible handles, the mesh shading
 * and the keyboard cut. What is absent or hidden is written as null, false or 0 rather than left
 * out; only the vertex shades lose their key, when the sheet has no mesh filter.
 */
#include "sheet/sheet_dump.h"

#include <nlohmann/json.hpp>

#include "sheet/slice169.h"

namespace crease {

namespace {
nlohmann::json J(const Vector3& v) {
    return {v.x, v.y, v.z};
}
nlohmann::json J(const Vector2& v) {
    return {v.x, v.y};
}
template <class T>
nlohmann::json List(const std::vector<T>& v) {
    // Made as an array explicitly: a default json value is null, so an empty list would otherwise
    // be dumped as null and not as [].
    nlohmann::json a = nlohmann::json::array();
    for (const T& x : v) a.push_back(J(x));
    return a;
}
const char* CaseName(Slice169::eCasePos c) {
    static const char* names[] = {"TH1", "TH2", "TH3", "TH4", "TH5", "TH6", "TH7", "TH8"};
    const int i = static_cast<int>(c);
    // The range is tested before the lookup, so a value outside 0 to 7 gives "?" instead of
    // reading past the table.
    return i >= 0 && i < 8 ? names[i] : "?";
}
}  // namespace

nlohmann::json DumpSheet(const Slice169& s) {
    nlohmann::json j;
    j["widthRatio"] = s.widthRatio;
    j["heightRatio"] = s.heightRatio;
    j["vertices"] = List(s.vertices);
    j["triagles"] = s.triagles;
    j["uvs"] = List(s.uvs);
    j["verticesOriginal"] = List(s.verticesOriginal);
    j["edgeSliced"] = List(s.edgeSliced);
    j["point1"] = J(s.point1);
    j["point2"] = J(s.point2);
    j["oldPoint1"] = J(s.oldPoint1);
    j["oldPoint2"] = J(s.oldPoint2);
    j["startPos"] = J(s.startPos);
    j["currentPos"] = J(s.currentPos);
    j["diffPos"] = J(s.diffPos);
    j["moveDirection"] = J(s.moveDirection);
    j["diffP"] = J(s.diffP);
    j["magDiffP"] = s.magDiffP;
    j["VectorMove"] = J(s.VectorMove);
    j["casePos"] = CaseName(s.casePos);
    j["disP1"] = s.disP1;
    j["disP2"] = s.disP2;
    // A braced list of plain numbers becomes a JSON array, so the four fields share one key and
    // keep their order.
    j["MovedDiffP"] = {s.MovedDiffP1, s.MovedDiffP2, s.MovedDiffP3, s.MovedDiffP4};
    j["Moved"] = {s.Moved1, s.Moved2, s.Moved3, s.Moved4};
    j["Control_Type"] = s.Control_Type == Control_Type::Tap ? "Tap" : "Slice";
    const std::pair<const char*, bool> flags[] = {
        {"isHitPoint1", s.isHitPoint1},
        {"isYOver1", s.isYOver1},
        {"isYOver2", s.isYOver2},
        {"isYOver3", s.isYOver3},
        {"isYOver4", s.isYOver4},
        {"isConfirmSlice", s.isConfirmSlice},
        {"isSliced", s.isSliced},
        {"isMoving", s.isMoving},
        {"isClick", s.isClick},
        {"isClickMovePoint", s.isClickMovePoint},
        {"isTutorial", s.isTutorial},
        {"isCalculatorDiff", s.isCalculatorDiff},
        {"isUpdateOldDiff", s.isUpdateOldDiff},
        {"isCheckPart", s.isCheckPart},
        {"isChoosePart", s.isChoosePart},
        {"isChooseSmallPart", s.isChooseSmallPart},
        {"canMove", s.canMove},
        {"isMovePoint", s.isMovePoint},
        {"swap", s.swap},
        {"isSliceTap", s.isSliceTap},
    };
    for (auto [name, value] : flags) j[name] = value;
    // The null test comes first, so a sheet that lacks the object counts as not showing it.
    auto shown = [](const Ref<engine::GameObject>& o) { return o && o->activeInHierarchy(); };
    // A hidden handle is written as null, so that its last position is not mistaken for a handle
    // on the screen.
    j["handles"] = {{"p1", shown(s.p1) ? J(s.p1->transform().position()) : nlohmann::json()},
                    {"p2", shown(s.p2) ? J(s.p2->transform().position()) : nlohmann::json()}};
    j["lineSlicerShown"] = shown(s.lineSlicer);
    j["edgeOfSelectedEnabled"] = s.EdgeOfSelected && s.EdgeOfSelected->enabled;
    // How the fold looks: the back's shading per vertex, the shadow's triangles.
    if (const auto* filter = s.mesh.get()) {
        nlohmann::json shades = nlohmann::json::array();
        // One channel stands for the shade. CreateMesh sets colours only for the 16-vertex layout.
        for (const engine::Color& c : filter->mesh.colors()) shades.push_back(c.r);
        j["vertexShades"] = shades;
    }
    const KeyboardCut& k = s.keyboard;
    j["keyboard"] = {{"used", k.used()},
                     {"lineShown", k.lineShown()},
                     {"pivot", J(k.pivot())},
                     {"angle", k.angle()},
                     {"lineEnds", k.lineShown() ? nlohmann::json{J(k.end1()), J(k.end2())}
                                                : nlohmann::json()},
                     {"holding", k.holding()},
                     {"pushes", k.pushes()},
                     {"chosenHalf", k.chosenHalf()}};
    // Three indices make one triangle: 12 indices are written as 4.
    j["foldShadowTriangles"] =
        s.foldShadow ? static_cast<int>(s.foldShadow->mesh.triangles().size() / 3) : 0;
    return j;
}

}  // namespace crease
