/*
 * Runs one blocking libcurl transfer per HttpDownload and collects the body in memory. The
 * constructor refuses other schemes at once, else hands Run to a worker; curl calls OnData and
 * OnProgress from within Run. Every path sets finished_ last, which publishes body_, error_ and
 * succeeded_ to the polling thread.
 */
#include "services/http_download.h"

#include <curl/curl.h>

#include <mutex>

#include "engine/thread_start.h"

namespace services {
namespace {

// Global initialisation happens once per process, before a worker first uses curl.
void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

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
    InitCurlOnce();
    worker_ = engine::StartOrRunHere([this] { Run(); }, "a download");
}

// The flag makes OnProgress abort the transfer, so the join need not wait for the whole download.
HttpDownload::~HttpDownload() {
    cancel_.store(true);
    if (worker_.joinable()) worker_.join();
}

std::size_t HttpDownload::OnData(char* data, std::size_t size, std::size_t count, void* self) {
    auto* d = static_cast<HttpDownload*>(self);
    const std::size_t n = size * count;
    // Counts the bytes really received, since a server may declare no length. With 8388000 bytes
    // held and a limit of 8388608, a chunk of 608 fits and 609 aborts.
    if (d->body_.size() + n > d->limits_.maxBytes) {
        d->tooLarge_ = true;
        return 0;  // aborts the transfer
    }
    d->body_.insert(d->body_.end(), data, data + n);
    return n;
}

int HttpDownload::OnProgress(void* self, long long, long long, long long, long long) {
    return static_cast<HttpDownload*>(self)->cancel_.load() ? 1 : 0;
}

void HttpDownload::Run() {
    CURL* curl = curl_easy_init();
    if (!curl) {
        error_ = "could not start an HTTP transfer";
        finished_.store(true, std::memory_order_release);
        return;
    }
    curl_easy_setopt(curl, CURLOPT_URL, address_.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are held to the same schemes, as the constructor sees only the first address.
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    // Keeps curl's timeouts from using signals, which are unsafe with several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, limits_.timeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, limits_.timeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits_.maxBytes));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &HttpDownload::OnData);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, this);
    // Curl calls the progress function, and so notices a cancel, only with this option at zero.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &HttpDownload::OnProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);

    const CURLcode result = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);

    // The size comes first: an abort by OnData reaches here as a mere write error.
    if (tooLarge_ || result == CURLE_FILESIZE_EXCEEDED)
        error_ = "larger than " + std::to_string(limits_.maxBytes) + " bytes";
    else if (result != CURLE_OK)
        error_ = curl_easy_strerror(result);
    else if (status < 200 || status >= 300)
        error_ = "HTTP status " + std::to_string(status);
    else
        succeeded_ = true;
    // Drops partial data and the bodies of error pages.
    if (!succeeded_) body_.clear();
    finished_.store(true, std::memory_order_release);
}

}  // namespace services
