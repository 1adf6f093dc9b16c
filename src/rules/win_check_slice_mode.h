// Decides when a level is won: the cut must lie on an answer line and the
// drag must carry one answer point onto the other. Also draws the hint lines.
// The sheet asks it for the win and the answer lines as a LevelAnswer.
#pragma once

#include <optional>
#include <string>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/renderers.h"
#include "engine/routine.h"
#include "paper/answer.h"
#include "paper/cut.h"
#include "sheet/level_answer.h"

namespace crease {

using engine::Ref;
using engine::Vector2;
using engine::Vector3;

class Slice169;
class ImageProperties;

enum class Hint_Type : int { p1 = 0, p2 = 1 };

class WinCheckSliceMode : public LevelAnswer {
    CREASE_COMPONENT(WinCheckSliceMode, LevelAnswer, slice169, hintP1, hintP2, answerDisplay,
                     answerTemplate, answer)
  public:
    Ref<Slice169> slice169;
    Ref<engine::LineRenderer> hintP1, hintP2;
    bool isWin = false;
    std::string nameOfAns0;
    Vector2 point1OfAns0, point2OfAns0;
    float angleOfAns0 = 0;
    bool isFindedAns0 = false, isNeedAutoMatch0 = false;
    Vector3 point1ImagePos, point2ImagePos;
    float angleCheck = 0;
    Ref<engine::GameObject> answerDisplay;
    Ref<ImageProperties> answerTemplate;
    Ref<ImageProperties> answer;
    bool iscalculator = false;
    bool first = false;

    void Start() override;   // prepares the hint lines
    void Update() override;  // follows the drag and tests for the win

    void CalculateDistanceFromPointToLine();
    static float DistancePointAndLine(Vector2 point, const Vector3& point1, const Vector3& point2);
    void CalculatePointAutoMatch();
    // The picture shown where the carried point lands (the other point's).
    void ShowCarriedPointsPicture();
    void CheckAnswers();
    void Win();
    void ShowHint();
    void ShowHint(Hint_Type type);
    void HideHintLines();
    engine::Routine PlayWinEffect2();

    // What the sheet asks (sheet/level_answer.h).
    bool Won() const override { return isWin; }
    std::optional<paper::AnswerLines> Lines() const override;
    void CutMeasured(const paper::Snap& snap) override;
    const engine::GameObject* Half(int half) const override;

    static constexpr float kWinDistance = paper::kWinDistance;
};

}  // namespace crease
