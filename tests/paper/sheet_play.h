// Plays cuts and folds on a bare paper::Sheet, the way the game's sheet feeds
// the paper core: a pointer pressed once, moved, released once.
#pragma once

#include <functional>

#include "paper/answer.h"
#include "paper/cut.h"
#include "paper/drag.h"
#include "paper/sheet.h"

namespace paper::play {

// An uncut sheet of the game's size.
inline Sheet NewSheet() {
    Sheet s;
    SetCorners(s);
    s.vertices = {s.peak0, s.peak1, s.peak2, s.peak3};
    s.uvs.clear();
    for (const Vector3& v : s.vertices) s.uvs.push_back(UvOf(s, v));
    s.triagles = {0, 1, 2, 2, 1, 3};
    return s;
}

inline Pointer Down(Vector3 at) {
    return {at, true, true, false};
}
inline Pointer Held(Vector3 at) {
    return {at, false, true, false};
}
inline Pointer Up(Vector3 at) {
    return {at, false, false, true};
}

using Report = std::function<void(const char* what, int value)>;

// Draws a cut from a to b in `steps` moves and lets go; a confirmed cut is
// snapped onto the answer (when given), split and remembered as the game does.
inline bool DrawCutThrough(Sheet& s, Vector3 a, Vector3 b, int steps,
                           const AnswerLines* answer = nullptr, const Report& report = {}) {
    auto frame = [&](const Pointer& p) {
        const CutDrawn d = DrawCut(s, p, std::nullopt);
        if (report) report("cut", d.refused + 2 * d.started + 4 * d.extended + 8 * d.confirmed);
        return d;
    };
    frame(Down(a));
    for (int i = 1; i <= steps; ++i)
        frame(Held(a + (b - a) * (static_cast<float>(i) / static_cast<float>(steps))));
    const CutDrawn last = frame(Up(b));
    if (!last.confirmed) return false;
    if (answer) {
        const Snap snap = SnapCut(s, *answer);
        if (report) report("snap", snap.snapped);
    }
    SplitAlongCut(s);
    RememberConfirmedCut(s);
    s.moveDirection = FoldDirection(s);
    return true;
}

// Presses at `grip`, drags by `by` in `steps` moves and lets go.
inline void DragBy(Sheet& s, Vector3 grip, Vector3 by, int steps, const Report& report = {}) {
    auto frame = [&](const Pointer& p) {
        const Dragged d = Drag(s, p);
        if (report) report("drag", d.noPart + 2 * d.refused + 4 * d.rustle);
    };
    frame(Down(grip));
    for (int i = 1; i <= steps; ++i)
        frame(Held(grip + by * (static_cast<float>(i) / static_cast<float>(steps))));
    frame(Up(grip + by));
}

}  // namespace paper::play
