/*
 * Registers callbacks that each build one named section of the state dump as JSON. Registering
 * reads no game state: each callback looks up what it needs when it is called, so it copes with
 * there being no game, no sheet or no save notice at that moment. The sheet section goes deepest,
 * from the game to its live sheet and on to the sheet's win check and answer.
 */
#include "app/game_dump.h"

#include <nlohmann/json.hpp>

#include "app/screens_dump.h"
#include "app/state_dump.h"
#include "engine/services.h"
#include "rules/game.h"
#include "rules/game_events.h"
#include "rules/image_properties.h"
#include "rules/win_check_slice_mode.h"
#include "screens/save_notice.h"
#include "services/dump.h"
#include "sheet/sheet_dump.h"
#include "sheet/slice169.h"

namespace app {

namespace {
nlohmann::json J(const engine::Vector3& v) {
    // A brace list of plain numbers becomes a JSON array, so (1, 2, 3) is dumped as [1.0, 2.0,
    // 3.0], without axis names.
    return {v.x, v.y, v.z};
}
nlohmann::json J(const engine::Vector2& v) {
    return {v.x, v.y};
}

nlohmann::json DumpAnswer(const crease::WinCheckSliceMode& check) {
    nlohmann::json j;
    j["isWin"] = check.isWin;
    j["iscalculator"] = check.iscalculator;
    // A missing hint and a disabled one both read as false.
    j["hintP1"] = check.hintP1 && check.hintP1->enabled;
    j["hintP2"] = check.hintP2 && check.hintP2->enabled;
    // Without an answer the "answer" key is left out, not set to null. Otherwise the fields of the
    // image properties and of their solution are merged into one flat object.
    if (const crease::ImageProperties* a = check.answer.get()) {
        const paper::Answer& s = a->solution;
        j["answer"] = {{"indexOfMap", a->indexOfMap},
                       {"point1", J(s.point1)},
                       {"point2", J(s.point2)},
                       {"angle", a->angle},
                       {"p1MatchedOfPoint1", J(a->p1MatchedOfPoint1)},
                       {"p2MatchedOfPoint1", J(a->p2MatchedOfPoint1)},
                       {"p1MatchedOfPoint2", J(a->p1MatchedOfPoint2)},
                       {"p2MatchedOfPoint2", J(a->p2MatchedOfPoint2)},
                       {"disP1toLine", s.disP1toLine},
                       {"disP2toLine", s.disP2toLine},
                       {"oldPosPointMove", J(s.oldPosPointMove)},
                       {"movesPoint1", s.movesPoint1},
                       {"farFoldShowsPicture", {s.farFoldShowsPicture[0], s.farFoldShowsPicture[1]}},
                       {"isBrightMap", a->isBrightMap}};
    }
    return j;
}
}  // namespace

void RegisterGameDumpSections() {
    RegisterDumpSection("game", [] {
        nlohmann::json j;
        crease::Game* game = crease::Game::Instance();
        // With no game the section is a JSON null, since nothing has been put in j yet.
        if (!game) return j;
        j["currentMap"] = game->currentMap;
        j["control_Type"] = game->control_Type == crease::Control_Type::Tap ? "Tap" : "Slice";
        j["levels"] = game->images.size();
        j["playing"] = static_cast<bool>(game->playingMap);
        j["awaitingPictures"] = game->AwaitingPictures();
        return j;
    });
    RegisterDumpSection("sheet", [] {
        crease::Game* game = crease::Game::Instance();
        crease::Slice169* sheet = game ? game->playingMap.get() : nullptr;
        // The lambda's return type is deduced, so this empty value must be spelled as json to
        // match the return of j below.
        if (!sheet) return nlohmann::json();
        // Keys are added to this value by name below, which the library allows only on an object
        // or a null.
        nlohmann::json j = crease::DumpSheet(*sheet);
        // The width in pixels the level's pictures were made at.
        if (const crease::ImageProperties* def = sheet->imageProperties.get())
            if (def->BackAnswer.texture) j["pictureWidth"] = def->BackAnswer.texture->width();
        if (auto* check = sheet->winCheckSliceMode.get())
            j["winCheckSliceMode"] = DumpAnswer(*check);
        return j;
    });
    RegisterDumpSection("screens", [] { return DumpScreens(); });
    RegisterDumpSection("analytics", [] { return nlohmann::json(crease::GameEventsSent()); });
    RegisterDumpSection("services", [] { return services::DumpServices(); });
    RegisterDumpSection("saving", [] {
        const crease::SaveNotice* notice = crease::SaveNotice::instance;
        // Whether saving fails is asked of the preferences, so it is reported even without a
        // notice; the other three then fall back to false, false and an empty text.
        return nlohmann::json{{"cannotSave", engine::PlayerPrefs().CannotSave()},
                              {"told", notice && notice->told()},
                              {"noticeShown", notice && notice->showing()},
                              {"noticeText", notice && notice->label ? notice->label->text : ""}};
    });
}

}  // namespace app
