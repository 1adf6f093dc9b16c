// Owns and installs the desktop providers for one run, and builds the
// object that carries the service components.
#pragma once

#include <memory>
#include <string>

#include "services/desktop_providers.h"
#include "services/house_video.h"
#include "services/settings.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace services {

class DesktopServices {
  public:
    // `dataDirectory` holds analytics.jsonl and remote-config.json.
    DesktopServices(const ServiceSettings& settings, const std::string& dataDirectory);
    // Waits for the providers' threads, then uninstalls them.
    ~DesktopServices();
    DesktopServices(const DesktopServices&) = delete;
    DesktopServices& operator=(const DesktopServices&) = delete;

    HouseVideoAds& ads() { return *ads_; }

  private:
    std::unique_ptr<HouseVideoAds> ads_;
    std::unique_ptr<LocalAnalytics> analytics_;
    std::unique_ptr<DesktopServiceLibrary> library_;
    std::unique_ptr<FileRemoteConfig> remoteConfig_;
    std::unique_ptr<NoMessaging> messaging_;
    std::unique_ptr<XdgShareSheet> share_;
    std::unique_ptr<DesktopSocial> social_;
};

// A "Services" root object with ZKBridge, ZKAD, ZKFA, ZKSO, ZKPROMO and ZKFB,
// their fields taken from the settings. With both promotion addresses set
// the promotion is loaded and shown.
engine::GameObject* CreateServiceObjects(engine::World& world, const ServiceSettings& settings);

}  // namespace services
