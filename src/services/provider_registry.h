// The providers installed for this run. Missing ones make their service do
// nothing, as a service that is not ready does.
#pragma once

#include "services/providers.h"

namespace services {

struct Providers {
    AdsProvider* ads = nullptr;
    AnalyticsProvider* analytics = nullptr;
    ServiceLibraryProvider* library = nullptr;
    RemoteConfigProvider* remoteConfig = nullptr;
    MessagingProvider* messaging = nullptr;
    ShareProvider* share = nullptr;
    SocialProvider* social = nullptr;
};

Providers& Current();
void Install(const Providers& providers);  // not owned
void Uninstall();

}  // namespace services
