/*
 * Follows the links from game to sheet, checker and answer afresh on each call, so game must be
 * non-null.
 */
#include "support/level_fixture.h"

#include "sheet/slice169.h"

namespace crease::testing {

Slice169& LevelFixture::sheet() {
    return *game->playingMap;
}

WinCheckSliceMode& LevelFixture::checker() {
    return *sheet().winCheckSliceMode;
}

ImageProperties& LevelFixture::answer() {
    return *checker().answer;
}

}  // namespace crease::testing
