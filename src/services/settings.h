// The build settings of the platform services, read at start from
// assets/settings.json. None of their values lives in code.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/math.h"
#include "services/zk_promo.h"

namespace services {

enum class AdsMode { House, None };

struct PromotionSettings {
    std::string clickUrl;  // empty: no promotion
    std::string imageUrl;
    engine::Vector2 size{200, 100};
    CrossPromotionPosition position = CrossPromotionPosition::BottomRight;
};

struct ServiceSettings {
    AdsMode ads = AdsMode::House;
    std::string rewardedID;  // the rewarded-video ad unit id
    std::string adsAppId;    // the ads SDK's application id
    bool analytics = true;
    std::string url;  // the store page
    PromotionSettings promotion;
    std::string socialAppId;
};

// Empty on a missing or malformed file; `error` then names the file and the field.
std::optional<ServiceSettings> LoadServiceSettings(const std::string& path, std::string* error);
std::optional<ServiceSettings> ParseServiceSettings(const nlohmann::json& json,
                                                    const std::string& fileName,
                                                    std::string* error);

// Applies the command-line switches of the services: "--ads house|none" and
// "--no-analytics". Other arguments are left alone. False, with `error`, for
// "--ads" without a valid value.
bool ApplyServiceFlags(ServiceSettings& settings, const std::vector<std::string>& args,
                       std::string* error);

}  // namespace services
