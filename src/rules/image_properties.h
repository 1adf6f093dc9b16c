// One level's definition: pictures, answer points and angle, half-pictures.
// The game controller keeps one template per level; a level in play works
// on a copy placed under its sheet.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/background_task.h"
#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/renderers.h"
#include "engine/texture.h"
#include "paper/answer.h"

namespace crease {

using engine::Ref;
using engine::Vector2;
using engine::Vector3;

class Slice169;
class PartOfAnswer;

class ImageProperties : public engine::Component {
    CREASE_COMPONENT(ImageProperties, engine::Component, slice169, spritePoint1, spritePoint2,
                     spriteHalfPoint1, spriteHalfPoint2, spriteDisplay, partOfAnswer1,
                     partOfAnswer2)
  public:
    int indexOfMap = 1;
    std::string KeyWord;
    bool isSpecialLevel = false;
    engine::Sprite Image;       // the printed picture (tile, special-level offer)
    engine::Sprite BackAnswer;  // the finished picture
    // The finished picture at most as wide as the completion screen and the
    // picture hint show it, made with the pictures (BackAnswer where it is
    // that narrow already).
    engine::Sprite CompletedPicture;
    engine::Sprite HintPicture;
    // A special level's printed picture at most as wide as its offer shows it.
    engine::Sprite OfferPicture;
    engine::Material OriginalMaterial;
    Vector3 p1MatchedOfPoint1, p2MatchedOfPoint1;
    Vector3 p1MatchedOfPoint2, p2MatchedOfPoint2;
    Ref<Slice169> slice169;
    bool isBrightMap = false;
    // The answer as the win check follows it: the answer points, their
    // distances to the cut, the carried point and the far folds that leave
    // the finished picture (farFoldShowsPicture, measured when the pictures
    // are made; see FarFoldShowsPicture). The state dump shows its fields
    // by their own names.
    paper::Answer solution;
    float angle = 0;
    float distanceSlice = 0;  // authored; no rule reads it
    float distanceWin = 0;    // authored; no rule reads it
    float holdTime = 0;       // authored; no rule reads it
    Ref<engine::GameObject> spritePoint1, spritePoint2;
    Ref<engine::GameObject> spriteHalfPoint1, spriteHalfPoint2;
    Ref<engine::GameObject> spriteDisplay;
    Ref<PartOfAnswer> partOfAnswer1, partOfAnswer2;
    Vector3 point1ImagePos, point2ImagePos, displayImagePos;

    // Whether dragging back the part that holds the far answer point, across
    // a cut on the near point's line, by the answer distance, leaves the
    // finished picture on the sheet of half size W x H: the strip it moves
    // to the seam must show what the finished picture has there, at all but
    // half a percent of the sample points (every 0.2 units) where paper shows.
    static bool FarFoldShowsPicture(const engine::Image& printed, const engine::Image& finished,
                                    float W, float H, Vector2 point1, Vector2 point2,
                                    bool cutThroughPoint1);
    // Measures both far folds from the level's pictures.
    void MeasureFarFolds(const engine::Image& printed, const engine::Image& finished, float W,
                         float H);

    // Plain accessors.
    Vector2 Point1() const { return solution.point1; }
    void SetPoint1(Vector2 v) { solution.point1 = v; }
    Vector2 Point2() const { return solution.point2; }
    void SetPoint2(Vector2 v) { solution.point2 = v; }
    float Angle() const { return angle; }
    void SetAngle(float a) { angle = a; }
    const std::string& Name() const { return gameObject().name; }

    // Makes the level's pictures the first time they are needed (a level's
    // pictures are costly; only the level being played needs them at full size).
    // The pixel work may run on another thread: it returns what puts the
    // pictures on the definition, which runs on the main loop. A special
    // level also gets the small copy of its printed picture that its offer shows.
    using PutPictures = std::function<void(ImageProperties&)>;
    std::function<PutPictures(bool special)> composePictures;
    std::function<void(ImageProperties&)> releasePictures;
    bool picturesReady = false;
    std::shared_ptr<engine::BackgroundTask<PutPictures>> picturesInBackground;
    // Whether the files the pictures are made from are there (in the browser
    // they may still be on their way); asking hurries them. None: always.
    std::function<bool()> picturesArrived;
    bool PicturesArrived() const { return !picturesArrived || picturesArrived(); }
    // Nothing is made while the files have not arrived (they are asked for).
    void PreparePictures() {
        if (picturesReady || !composePictures || !PicturesArrived()) return;
        PutPictures put =
            picturesInBackground ? picturesInBackground->Take() : composePictures(isSpecialLevel);
        picturesInBackground.reset();
        put(*this);
        picturesReady = true;
    }
    // Starts making the pictures on a worker thread for a level about to be
    // played (the next one, while the win is celebrated), so that its start
    // does not stall a frame; PreparePictures then takes them.
    void PreparePicturesInBackground() {
        if (picturesReady || picturesInBackground || !composePictures || !PicturesArrived())
            return;
        picturesInBackground = std::make_shared<engine::BackgroundTask<PutPictures>>(
            [compose = composePictures, special = isSpecialLevel] { return compose(special); });
    }
    bool picturesPending() const { return picturesInBackground != nullptr; }
    // Hands over pictures still being made that are no longer wanted, so
    // that whoever takes them can let them finish without waiting.
    std::shared_ptr<engine::BackgroundTask<PutPictures>> AbandonBackgroundPictures() {
        return std::move(picturesInBackground);
    }
    // Lets go of the pictures; they are made again when next needed. Only the
    // level being played keeps its own, so memory does not grow level by level.
    void ReleasePictures() {
        picturesInBackground.reset();  // waits for a worker still composing
        if (!picturesReady || !releasePictures) return;
        releasePictures(*this);
        picturesReady = false;
    }

    // The printed and the finished picture at tile size (level select: a
    // completed level shows its finished picture), made on first use. The
    // maker answers false, and is kept for a later try, while the file the
    // tile is made from has not arrived.
    engine::Sprite Thumbnail;
    engine::Sprite FinishedThumbnail;
    std::function<bool(ImageProperties&)> prepareThumbnail;
    // True once the tile pictures are made (or there is nothing to make).
    bool PrepareThumbnail() {
        if (!prepareThumbnail) return true;
        if (!prepareThumbnail(*this)) return false;
        prepareThumbnail = nullptr;
        return true;
    }

    // Marks the half-pictures as halves 1 and 2, active and invisible. Run
    // when the definition is authored (the level pack does it at load).
    void Author();
    // Level start on the live copy: material, finished picture, back reference.
    void Start() override;
};

}  // namespace crease
