// A program that cuts and folds a bare sheet with the paper core and nothing
// else: it is linked against crease_paper alone, so it fails to build when
// the core comes to need the engine, a back end or the game above it.
#include <cmath>
#include <cstdio>

#include "paper/answer.h"
#include "sheet_play.h"

int main() {
    using namespace paper;
    Sheet s = play::NewSheet();
    // Level 1's answer: a horizontal line through (0, -2), the points 4 apart.
    AnswerLines lines;
    lines.point1 = {0, -2};
    lines.point2 = {0, 2};
    lines.angle = 0;
    AnswerLine(s, lines.point1, lines.angle, lines.line1Start, lines.line1End);
    AnswerLine(s, lines.point2, lines.angle, lines.line2Start, lines.line2End);

    // A cut drawn a little off line 1 snaps onto it.
    if (!play::DrawCutThrough(s, {-5, -1.85f, 0}, {5, -1.9f, 0}, 6, &lines)) return 1;
    if (s.point1.y != -2 || s.point2.y != -2 || s.vertices.size() != 16) return 2;

    // The bottom strip folds up by the answer's distance.
    Answer answer;
    answer.point1 = lines.point1;
    answer.point2 = lines.point2;
    bool following = false;
    bool solved = false;
    const Vector3 grip{0, -6, 0};
    const Vector3 up = s.moveDirection * (s.moveDirection.y > 0 ? 1.0f : -1.0f);
    Drag(s, play::Down(grip));
    FollowFold(answer, s, following);
    for (int i = 1; i <= 20; ++i) {
        Drag(s, play::Held(grip + up * (4.0f * static_cast<float>(i) / 20)));
        FollowFold(answer, s, following);
    }
    Drag(s, play::Up(grip + up * 4.0f));
    solved = FollowFold(answer, s, following).solved;
    std::printf("cut %d, fold %.3f, answer points %.3f apart: %s\n", static_cast<int>(s.casePos),
                static_cast<double>(s.magDiffP),
                static_cast<double>(Vector2::Distance(answer.point1, answer.point2)),
                solved ? "solved" : "not solved");
    return solved && std::fabs(s.magDiffP - 4) < 1e-3f ? 0 : 3;
}
