// The sheet's per-frame dispatcher: where the pointer goes this frame.
#include "engine/world.h"
#include "paper/cut.h"
#include "sheet/level_answer.h"
#include "sheet/slice169.h"

namespace crease {

namespace {
constexpr Vector3 kHandleLift{0, 0, -1};
}

void Slice169::Update() {
    StepShake(world().time.deltaTime);
    // This frame's keys act first; while they hold a press, it is the
    // pointer this update reads.
    const KeyboardCut::Frame keys(keyboard, *this);
    auto placeHandles = [&] {
        if (auto* h = p1.get()) h->transform().SetPosition(point1 + kHandleLift);
        if (auto* h = p2.get()) h->transform().SetPosition(point2 + kHandleLift);
    };
    switch (Control_Type) {
        case crease::Control_Type::Tap: {
            TapAnswer* tap = tapAnswer();
            if (!tap) return;
            if (!tap->CutMade()) {
                if (isSliceTap) {
                    SliceTap();
                    tap->MarkCutMade();
                } else if (world().input.GetMouseButtonDown()) {
                    CheckTap();
                }
                return;
            }
            // The cut is the answer's and the sheet folds by itself: there are
            // no handles to drag (they stay hidden, and nothing re-splits the
            // sheet under the fold or after the win), and every frame shows
            // the fold as far as it has come.
            CreateMesh();
            paper::ChosenOutline(*this);
            return;
        }
        case crease::Control_Type::Slice: {
            if (LevelWon()) return;
            if (!isSliced) {
                Slice();
                return;
            }
            placeHandles();
            if (!isTutorial && !isMovePoint) {
                MovePoint();
                if (!isMovePoint) return;
            }
            Move();
            CreateMesh();
            paper::ChosenOutline(*this);
            return;
        }
    }
}

}  // namespace crease
