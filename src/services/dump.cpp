/*
 * Collects the recorded events and the state of the ad, promotion and remote config components
 * into one JSON object. Each component is reached through its static instance pointer, which may
 * be null, so a reader must expect missing keys.
 */
#include "services/dump.h"

#include <nlohmann/json.hpp>

#include "engine/gui.h"
#include "engine/world.h"
#include "services/event_history.h"
#include "services/zk_ad.h"
#include "services/zk_fa.h"
#include "services/zk_promo.h"

namespace services {

nlohmann::json DumpServices() {
    nlohmann::json out;
    out["events"] = RecordedEvents();

    nlohmann::json ads = {{"present", ZKAD::instance != nullptr}};
    // Without the component, only "present" (false) and "videoHoldsInput" are written.
    if (ZKAD* ad = ZKAD::instance) {
        ads["ready"] = ad->IsRewardedReady();
        ads["rewardDone"] = ad->rewardDone.load();
        ads["rewardClose"] = ad->rewardClose.load();
        ads["hasOnCompleted"] = ad->onRewardCompleted.has_value();
        ads["hasOnFailed"] = ad->onRewardFailed.has_value();
    }
    // A video on screen holds the pointer and the keys.
    ads["videoHoldsInput"] = engine::GUI::PointerCaptured();
    out["ads"] = ads;

    nlohmann::json promo = {{"present", ZKPROMO::instance != nullptr}};
    if (ZKPROMO* p = ZKPROMO::instance) {
        promo["canShow"] = p->canShow;
        promo["imageLoaded"] = p->TextureLoaded != nullptr;
        promo["position"] = static_cast<int>(p->position);
        promo["size"] = {p->size.x, p->size.y};
        // The rectangle depends on the screen size, so "rect" is left out when there is no current
        // world.
        if (engine::World* w = engine::World::CurrentOrNull()) {
            const engine::Rect r =
                PromotionRect(p->position, p->size, w->screen.width, w->screen.height);
            promo["rect"] = {r.x, r.y, r.width, r.height};
        }
    }
    out["promo"] = promo;

    // Unlike the ads and promo entries, this key is absent altogether without its component.
    if (ZKFA* fa = ZKFA::instance) out["remoteConfig"] = {{"fetchDone", fa->fetchDone.load()}};
    return out;
}

}  // namespace services
