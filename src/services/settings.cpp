/*
 * Turns the JSON settings text into a filled settings object, or into nothing plus one error
 * message. Loading reads the file under a size cap, parses the text and passes the root to a
 * field-by-field pass, which can also be called directly with JSON already in memory. One reader
 * object carries the failure state through that pass, so fields are read in a straight line and
 * success is decided once at the end. Command-line switches are a separate step that edits an
 * existing settings object, so they must follow loading to override the file.
 */
#include "services/settings.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/file_access.h"
#include "engine/json_text.h"

namespace services {
namespace {

using nlohmann::json;

// A promotion button larger than this many pixels would cover any screen.
constexpr double kLargestButtonSide = 4096;

// Reads one field, or explains why it cannot.
class FieldReader {
  public:
    // `error` may be null; otherwise it must outlive the reader, which keeps only the pointer.
    FieldReader(const std::string& file, std::string* error) : file_(file), error_(error) {}
    bool failed() const { return failed_; }

    // After the first failure this returns null without looking, so callers can go on reading. The
    // pointer it returns leads into `parent` and is good only while that value lives unchanged.
    const json* Get(const json& parent, const std::string& prefix, const char* key,
                    json::value_t type, const char* typeName) {
        if (failed_) return nullptr;
        // The dotted path serves messages only: prefix "promotion" and key "size" give
        // "promotion.size".
        const std::string field = prefix.empty() ? key : prefix + "." + key;
        auto it = parent.find(key);
        if (it == parent.end()) return Fail(field, "is missing");
        const bool numberOk = type == json::value_t::number_float && it->is_number();
        if (it->type() != type && !numberOk) return Fail(field, std::string("must be ") + typeName);
        return &*it;
    }
    std::string String(const json& parent, const std::string& prefix, const char* key) {
        const json* v = Get(parent, prefix, key, json::value_t::string, "a string");
        return v ? v->get<std::string>() : std::string();
    }
    bool Bool(const json& parent, const std::string& prefix, const char* key) {
        const json* v = Get(parent, prefix, key, json::value_t::boolean, "true or false");
        return v && v->get<bool>();
    }
    // Only the first failure writes the message, so the field reported is the earliest bad one in
    // reading order. The null result lets Get() return it directly.
    const json* Fail(const std::string& field, const std::string& why) {
        if (!failed_ && error_) *error_ = file_ + ": field \"" + field + "\" " + why;
        failed_ = true;
        return nullptr;
    }

  private:
    std::string file_;
    std::string* error_;
    bool failed_ = false;
};

std::optional<CrossPromotionPosition> PositionNamed(const std::string& name) {
    if (name == "TopLeft") return CrossPromotionPosition::TopLeft;
    if (name == "BottomLeft") return CrossPromotionPosition::BottomLeft;
    if (name == "TopRight") return CrossPromotionPosition::TopRight;
    if (name == "BottomRight") return CrossPromotionPosition::BottomRight;
    return std::nullopt;
}

bool IsUsableAddress(const std::string& address) {
    return address.empty() || IsHttpAddress(address);
}

}  // namespace

// Each field read here is required: the defaults in the structs don't stand in for a missing key.
// Keys that are not asked for are ignored.
std::optional<ServiceSettings> ParseServiceSettings(const json& root, const std::string& fileName,
                                                    std::string* error) {
    FieldReader r(fileName, error);
    if (!root.is_object()) {
        if (error) *error = fileName + ": the settings must be a JSON object";
        return std::nullopt;
    }
    ServiceSettings s;
    const std::string ads = r.String(root, "", "ads");
    if (!r.failed() && ads != "house" && ads != "none")
        r.Fail("ads", "must be \"house\" or \"none\"");
    // A value that failed the test above also lands on House, but it never gets out, because the
    // failed reader makes the function return nothing.
    s.ads = ads == "none" ? AdsMode::None : AdsMode::House;
    s.rewardedID = r.String(root, "", "rewardedID");
    s.adsAppId = r.String(root, "", "adsAppId");
    s.analytics = r.Bool(root, "", "analytics");
    s.url = r.String(root, "", "url");
    // Unlike the two promotion addresses, this one gets no exemption for being empty.
    if (!r.failed() && !IsHttpAddress(s.url)) r.Fail("url", "must be an http or https address");
    s.socialAppId = r.String(root, "", "socialAppId");

    if (const json* promo = r.Get(root, "", "promotion", json::value_t::object, "an object")) {
        s.promotion.clickUrl = r.String(*promo, "promotion", "clickUrl");
        if (!r.failed() && !IsUsableAddress(s.promotion.clickUrl))
            r.Fail("promotion.clickUrl", "must be empty or an http or https address");
        s.promotion.imageUrl = r.String(*promo, "promotion", "imageUrl");
        if (!r.failed() && !IsUsableAddress(s.promotion.imageUrl))
            r.Fail("promotion.imageUrl", "must be empty or an http or https address");
        if (const json* size =
                r.Get(*promo, "promotion", "size", json::value_t::array, "[width, height]")) {
            // The type test must come first, since get<double>() throws on a string. The lower
            // bound is exclusive and the upper inclusive: 0 is refused, 4096 accepted.
            auto side = [](const json& v) {
                return v.is_number() && v.get<double>() > 0 &&
                       v.get<double>() <= kLargestButtonSide;
            };
            // The count is tested before the elements are indexed; indexing a const array past its
            // end is undefined. So [200, 100] passes, while [200] stops at the first test.
            if (size->size() != 2 || !side((*size)[0]) || !side((*size)[1]))
                r.Fail("promotion.size",
                       "must be [width, height] in pixels, both from above 0 to " +
                           std::to_string(static_cast<int>(kLargestButtonSide)));
            else
                s.promotion.size = {(*size)[0].get<float>(), (*size)[1].get<float>()};
        }
        const std::string corner = r.String(*promo, "promotion", "position");
        if (!r.failed()) {
            if (auto p = PositionNamed(corner))
                s.promotion.position = *p;
            else
                r.Fail("promotion.position",
                       "must be TopLeft, BottomLeft, TopRight or BottomRight");
        }
    }
    // Drops a partly filled `s`, so a caller never sees half of a bad file.
    if (r.failed()) return std::nullopt;
    return s;
}

// Switches take effect from left to right, so the last "--ads" wins. On failure, those before the
// bad one have already changed `settings`.
bool ApplyServiceFlags(ServiceSettings& settings, const std::vector<std::string>& args,
                       std::string* error) {
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--no-analytics") {
            settings.analytics = false;
        } else if (args[i] == "--ads") {
            // A trailing "--ads" has no next argument and yields an empty value, which the test
            // below refuses.
            const std::string value = i + 1 < args.size() ? args[i + 1] : "";
            if (value != "house" && value != "none") {
                if (error) *error = "--ads takes \"house\" or \"none\"";
                return false;
            }
            settings.ads = value == "none" ? AdsMode::None : AdsMode::House;
            // Steps over the value: for "--ads none" at index 0, the loop goes on at index 2.
            ++i;
        }
    }
    return true;
}

std::optional<ServiceSettings> LoadServiceSettings(const std::string& path, std::string* error) {
    // The shipped file is a few hundred bytes.
    constexpr std::size_t kMaxBytes = std::size_t{256} << 10;
    // The cap comes to 256 * 1024 = 262144 bytes.
    const engine::FileRead read = engine::ReadRegularFile(path, kMaxBytes);
    if (!read.ok) {
        // The reader's own message is used only when the file is not missing and a message exists.
        if (error) *error = read.missing || read.error.empty() ? path + ": cannot be read" : read.error;
        return std::nullopt;
    }
    std::string why;
    const json root = engine::ParseJsonText(read.bytes, &why);
    // A discarded value marks text that did not parse; `why` then completes the message.
    if (root.is_discarded()) {
        if (error) *error = path + ": " + why;
        return std::nullopt;
    }
    return ParseServiceSettings(root, path, error);
}

}  // namespace services
