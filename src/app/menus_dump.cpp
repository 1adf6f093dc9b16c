// The "menus" section of the state dump: which menu screens are open, the
// level select's scroll and tiles, the switch knobs, the language buttons,
// the backdrop's animation and the loading progress.
#include "app/game_dump.h"

#include <nlohmann/json.hpp>
#include "app/state_dump.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/ui/clip_panel.h"
#include "engine/ui/ui_root.h"
#include "engine/ui/widget.h"
#include "engine/world.h"
#include "menus/daily_ui.h"
#include "menus/exhibit.h"
#include "menus/loading_scene.h"
#include "menus/main_menu_ui.h"
#include "menus/make_puzzle_ui.h"
#include "menus/puzzle_maker.h"
#include "menus/select_language_ui.h"
#include "menus/select_map_frame_ui.h"
#include "menus/select_map_ui.h"
#include "menus/setting_ui.h"
#include "screens/background_manager.h"
#include "screens/video_look.h"

namespace app {

namespace {

// Visits the active components and keeps the first one that casts to T; the `found` check makes
// later matches lose, as the visit itself is not stopped. Returns null when there is no current
// world or no match, so callers test the result before reading it. The pointer is borrowed from
// the world.
template <class T>
T* FindActive() {
    engine::World* world = engine::World::CurrentOrNull();
    T* found = nullptr;
    if (world)
        world->ForEachActiveComponent([&](engine::Component* c) {
            if (!found) found = dynamic_cast<T*>(c);
        });
    return found;
}

// Accepts null, so a FindActive result can be passed straight in and a missing screen counts as
// closed. The panel is tested through its parents too: one that is switched on under an inactive
// parent is not open.
bool IsOpen(const crease::GameUI* screen) {
    return screen && screen->Panel && screen->Panel->activeInHierarchy();
}

// The braces build a JSON array of three numbers, [x, y, z], not an object with named fields.
nlohmann::json V3(const engine::Vector3& v) {
    return {v.x, v.y, v.z};
}

// Where a widget's centre is on screen (pixels), for scripts that press it.
nlohmann::json ScreenCentre(const engine::GameObject& o) {
    const auto* w = o.GetComponent<engine::ui::Widget>();
    const engine::ui::UIRoot* root = w ? w->root() : nullptr;
    // Becomes JSON null in the dump, so a script can tell a tile without a widget or UI root from
    // one at pixel 0,0.
    if (!root) return nullptr;
    // Two steps: the widget's matrix takes the centre of its local rectangle into design space,
    // then the root turns that into screen pixels. The rectangle's centre is used because the
    // local origin need not lie in the middle of the widget.
    const engine::Vector3 c = w->DesignMatrix().MultiplyPoint(
        {w->LocalRect().center().x, w->LocalRect().center().y, 0});
    const engine::Vector2 p = root->DesignToScreen({c.x, c.y});
    return {p.x, p.y};
}

// Combines two sources: the scroll view and the completed count come from `s`, while the exhibits
// and tiles come from static lists of their classes. The list entries are dereferenced directly,
// so the lists must hold only live objects.
nlohmann::json DumpSelectMap(const crease::SelectMapUI& s) {
    nlohmann::json j;
    j["canClick"] = s.canClick;
    // The view's own position and its panel's clip offset are reported separately. Either key is
    // left out when its object is absent, so a reader must not assume both exist.
    if (auto* view = s.scrollView.get()) {
        j["scrollPosition"] = V3(view->transform().localPosition);
        if (auto* clip = view->panel()) j["clipOffset"] = {clip->clipOffset.x, clip->clipOffset.y};
    }
    if (auto* count = s.CompletedMapCount.get()) j["completedMapCount"] = count->text;
    nlohmann::json groups = nlohmann::json::array();
    for (crease::Exhibit* ex : crease::SelectMapUI::exhibits)
        groups.push_back({{"name", ex->gameObject().name},
                          {"sttExh", ex->sttExh},
                          {"position", V3(ex->transform().localPosition)},
                          {"title", ex->numberOfExh ? ex->numberOfExh->text : ""}});
    j["exhibits"] = groups;
    nlohmann::json tiles = nlohmann::json::array();
    for (crease::SelectMapFrameUI* t : crease::SelectMapUI::selectMapFrameUIs) {
        // The tile flags use each object's own active switch, not its parents', so they describe
        // the tile's state even while the menu around it is hidden. A picture counts only if its
        // image is switched on and also has a sprite.
        const bool picture = t->mapImage && t->mapImage->gameObject().activeSelf();
        // Optional component: a tile without it reports `noVideo` as false.
        const auto* look = t->gameObject().GetComponent<crease::VideoLook>();
        tiles.push_back({{"name", t->gameObject().name},
                         {"indexOfMap", t->indexOfMap},
                         {"isSpecialLevel", t->isSpecialLevel},
                         {"isUnlock", t->isUnlock},
                         {"isCompleted", t->isCompleted},
                         {"picture", picture && t->mapImage->sprite},
                         {"locked", t->lockedImage && t->lockedImage->gameObject().activeSelf()},
                         {"completedMark", t->isCom && t->isCom->gameObject().activeSelf()},
                         {"videoBadge", t->videoBadge && t->videoBadge->activeSelf()},
                         {"keptId", t->keptId},
                         {"deleteButton", t->deleteButton && t->deleteButton->activeSelf()},
                         {"noVideo", look && look->showsNoVideo()},
                         {"text", t->index ? t->index->text : ""},
                         {"screen", ScreenCentre(t->gameObject())}});
    }
    j["tiles"] = tiles;
    return j;
}

}  // namespace

void RegisterMenusDumpSection() {
    // The collector captures nothing and looks up each screen again at every dump, so no pointer
    // is kept from one dump to the next or across a scene change.
    RegisterDumpSection("menus", [] {
        nlohmann::json j;
        // Made as an explicit array so that no open screen gives [] and not null. The names follow
        // the order of the checks below, which says nothing about which screen lies on top.
        nlohmann::json open = nlohmann::json::array();
        auto* menu = FindActive<crease::MainMenuUI>();
        auto* settings = FindActive<crease::SettingUI>();
        auto* languages = FindActive<crease::SelectLanguageUI>();
        auto* selectMap = FindActive<crease::SelectMapUI>();
        if (IsOpen(menu)) open.push_back("MainMenuUI");
        if (IsOpen(settings)) open.push_back("SettingUI");
        if (IsOpen(languages)) open.push_back("SelectLanguageUI");
        if (IsOpen(selectMap)) open.push_back("SelectMapUI");
        auto* makePuzzle = FindActive<crease::MakePuzzleUI>();
        auto* daily = FindActive<crease::DailyUI>();
        if (IsOpen(makePuzzle)) open.push_back("MakePuzzleUI");
        if (IsOpen(daily)) open.push_back("DailyUI");
        j["open"] = open;
        // An unset label reads as an empty string, so the keys that use this stay present with a
        // stable type.
        auto text = [](const auto& ref) { return ref ? ref->text : std::string(); };
        // Unlike the tile flags, this takes the parents into account: a control in a closed panel
        // is not shown.
        auto shown = [](const auto& ref) { return ref && ref->gameObject().activeInHierarchy(); };
        // Depends on the component being found, not on its panel being open, so captions can
        // appear here while "MainMenuUI" is missing from `open`. An empty `dailyLock` means the
        // lock is hidden or has no text.
        if (menu)
            j["mainMenu"] = {{"makePuzzle", text(menu->makePuzzleCaption)},
                             {"daily", text(menu->dailyCaption)},
                             {"dailyOpen", menu->DailyOpen()},
                             {"dailyLock", shown(menu->dailyLock) ? text(menu->dailyLock) : ""}};
        if (makePuzzle) {
            nlohmann::json pictures = nlohmann::json::array();
            for (const std::string& p : makePuzzle->pictures()) pictures.push_back(p);
            nlohmann::json levels = nlohmann::json::array();
            // An unset label still adds an empty string, which keeps each index equal to its index
            // in `difficultyLabels`.
            for (const auto& l : makePuzzle->difficultyLabels) levels.push_back(text(l));
            j["makePuzzle"] = {
                {"title", text(makePuzzle->title)},
                {"hint", text(makePuzzle->hint)},
                {"difficulty", generator::DifficultyName(makePuzzle->difficulty())},
                {"difficulties", levels},
                {"folder", makePuzzle->folder()},
                {"listing", makePuzzle->listing()},
                {"pictures", pictures},
                {"noPictures", shown(makePuzzle->emptyLine) ? text(makePuzzle->emptyLine) : ""}};
        }
        if (daily)
            j["daily"] = {{"title", text(daily->title)},
                          {"streak", text(daily->streak)},
                          {"daysPlayed", text(daily->daysPlayed)},
                          {"solvedToday", shown(daily->solvedToday)},
                          {"today", daily->today}};
        if (selectMap) j["selectMap"] = DumpSelectMap(*selectMap);
        // The knob positions are local to their parents and go at the top level of the section,
        // each only if its knob is set.
        if (settings) {
            if (auto* k = settings->thanhTruotSound.get())
                j["knobSound"] = V3(k->transform().localPosition);
            if (auto* k = settings->thanhTruotFx.get())
                j["knobFx"] = V3(k->transform().localPosition);
        }
        if (languages) {
            nlohmann::json buttons = nlohmann::json::array();
            // Empty references are skipped, so an index in the dumped list may differ from the one
            // in `btn_SelectLanguage`; identify a button by its `language` value.
            for (auto& ref : languages->btn_SelectLanguage)
                if (auto* b = ref.get()) {
                    // A button without a caption label reports white, 255, 255, 255. Channels are
                    // scaled from 0..1 and rounded to the nearest whole number, so 0.5 gives 127.5
                    // and is written as 128.
                    const engine::Color c =
                        b->textOfLanguage ? b->textOfLanguage->color : engine::Color::White();
                    const bool tick = b->greenTick && b->greenTick->gameObject().activeSelf();
                    buttons.push_back(
                        {{"language", static_cast<int>(b->language)},
                         {"caption", b->textOfLanguage ? b->textOfLanguage->text : ""},
                         {"rgb",
                          {std::lround(c.r * 255), std::lround(c.g * 255), std::lround(c.b * 255)}},
                         {"tick", tick}});
                    // Written only for a ticked button: with no tick the key is absent, and with
                    // several ticks the last one in the list wins.
                    if (tick) j["currentLanguageButton"] = static_cast<int>(b->language);
                }
            j["languageButtons"] = buttons;
            if (auto* t = languages->textOfLanguage.get()) j["languageTitle"] = t->text;
        }
        // Reached through the manager's static instance and not FindActive, so an inactive
        // backdrop is still reported, with `active` false.
        if (crease::BackgroundManager* bg = crease::BackgroundManager::instance)
            if (auto* backdrop = bg->mainMenu.get()) {
                nlohmann::json b;
                b["active"] = backdrop->gameObject().activeInHierarchy();
                b["animation"] = backdrop->CurrentName(0);
                // `time` is left out when track 0 has no current entry, which differs from a time
                // of 0 at the start of an animation.
                if (auto* e = backdrop->state.Current(0)) b["time"] = e->time;
                nlohmann::json queue = nlohmann::json::array();
                // The entries waiting on track 0, in the order the queue gives them. One without
                // an animation is listed with an empty name, so the length of the queue stays
                // true.
                for (const auto& q : backdrop->state.Queue(0))
                    queue.push_back({{"animation", q.animation ? q.animation->name : ""},
                                     {"loop", q.loop},
                                     {"delay", q.delay}});
                b["queue"] = queue;
                b["scale"] = V3(backdrop->transform().localScale);
                j["backdrop"] = b;
            }
        // Present only while a loading scene is active. An unset label or slider gives "" or 0, so
        // `loadStarted` is what tells a load that has not begun from one with no progress yet.
        if (auto* loading = FindActive<crease::LoadingScene>()) {
            nlohmann::json l;
            l["caption"] = loading->label ? loading->label->text : "";
            l["progress"] = loading->progressSlider ? loading->progressSlider->value : 0.0f;
            l["loadStarted"] = loading->load() != nullptr;
            j["loading"] = l;
        }
        // Also read from a static instance, so it is reported whether or not the puzzle screen is
        // found.
        if (const crease::PuzzleMaker* maker = crease::PuzzleMaker::instance)
            j["puzzleMaker"] = {
                {"making", maker->making()},
                {"caption", maker->captionText()},
                {"refused", crease::content::PictureRefusalName(maker->lastRefusal())}};
        return j;
    });
}

}  // namespace app
