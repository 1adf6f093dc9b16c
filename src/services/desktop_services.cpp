/*
 * Creates one set of desktop providers from the settings, registers them through non-owning
 * pointers and unregisters them at the end of the run. A separate function puts the service
 * components, filled from the same settings, on one object.
 */
#include "services/desktop_services.h"

#include "engine/world.h"
#include "services/provider_registry.h"
#include "services/zk_ad.h"
#include "services/zk_bridge.h"
#include "services/zk_fa.h"
#include "services/zk_fb.h"
#include "services/zk_promo.h"
#include "services/zk_so.h"

namespace services {

DesktopServices::DesktopServices(const ServiceSettings& settings, const std::string& dataDirectory)
    : ads_(std::make_unique<HouseVideoAds>(settings.ads == AdsMode::House)),
      analytics_(std::make_unique<LocalAnalytics>(dataDirectory, settings.analytics)),
      library_(std::make_unique<DesktopServiceLibrary>()),
      remoteConfig_(std::make_unique<FileRemoteConfig>(dataDirectory)),
      messaging_(std::make_unique<NoMessaging>()),
      share_(std::make_unique<XdgShareSheet>()),
      social_(std::make_unique<DesktopSocial>(settings.socialAppId)) {
    // The members are built by now, so the pointers are valid; this object keeps ownership.
    Install({ads_.get(), analytics_.get(), library_.get(), remoteConfig_.get(), messaging_.get(),
             share_.get(), social_.get()});
}

DesktopServices::~DesktopServices() {
    // Drain first: worker callbacks finish while the providers are still installed, and the
    // members are freed only after this body.
    ads_->Drain();
    library_->Drain();
    remoteConfig_->Drain();
    Uninstall();
}

engine::GameObject* CreateServiceObjects(engine::World& world, const ServiceSettings& settings) {
    engine::GameObject* object = world.CreateObject("Services");
    object->AddComponent<ZKBridge>();
    object->AddComponent<ZKAD>()->rewardedID = settings.rewardedID;
    object->AddComponent<ZKFA>();
    object->AddComponent<ZKSO>()->url = settings.url;
    auto* promo = object->AddComponent<ZKPROMO>();
    const PromotionSettings& p = settings.promotion;
    promo->SetupCrossPromotion(p.clickUrl, p.imageUrl, p.size, p.position);
    // Setup runs either way; an empty click or image address only skips showing.
    if (!p.clickUrl.empty() && !p.imageUrl.empty()) promo->ShowPromotion();
    object->AddComponent<ZKFB>();
    return object;
}

}  // namespace services
