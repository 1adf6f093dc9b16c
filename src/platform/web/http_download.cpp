// HttpDownload in the browser: the page's fetch, waited for on the download's
// own worker thread (a synchronous fetch is allowed there, never on the page's
// thread), with the same time and size limits as on the desktop.
#include "services/http_download.h"

#include <emscripten/fetch.h>

#include <cstring>

namespace services {

bool HttpDownloadsAvailable() {
    return true;
}

HttpDownload::HttpDownload(std::string address, DownloadLimits limits)
    : address_(std::move(address)), limits_(limits) {
    if (!IsHttpAddress(address_)) {
        error_ = "only http and https addresses are downloaded: " + address_;
        finished_.store(true, std::memory_order_release);
        return;
    }
    worker_ = std::thread([this] { Run(); });
}

HttpDownload::~HttpDownload() {
    cancel_.store(true);
    if (worker_.joinable()) worker_.join();
}

void HttpDownload::Run() {
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY | EMSCRIPTEN_FETCH_SYNCHRONOUS;
    attr.timeoutMSecs = static_cast<unsigned long>(limits_.timeoutSeconds) * 1000u;
    emscripten_fetch_t* fetch = emscripten_fetch(&attr, address_.c_str());
    if (!fetch) {
        error_ = "could not start an HTTP transfer";
    } else if (fetch->status < 200 || fetch->status >= 300) {
        error_ = fetch->status == 0 ? "no answer from " + address_
                                    : "HTTP status " + std::to_string(fetch->status);
    } else if (fetch->numBytes > limits_.maxBytes) {
        tooLarge_ = true;
        error_ = "larger than " + std::to_string(limits_.maxBytes) + " bytes";
    } else if (cancel_.load()) {
        error_ = "cancelled";
    } else {
        const auto* data = reinterpret_cast<const std::uint8_t*>(fetch->data);
        body_.assign(data, data + fetch->numBytes);
        succeeded_ = true;
    }
    if (fetch) emscripten_fetch_close(fetch);
    finished_.store(true, std::memory_order_release);
}

}  // namespace services
