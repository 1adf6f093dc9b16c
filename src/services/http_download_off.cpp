// The download of a build without libcurl: every transfer ends at once,
// unsuccessful, so the promotion picture is simply never shown.
#include "services/http_download.h"

namespace services {

bool HttpDownloadsAvailable() {
    return false;
}

HttpDownload::HttpDownload(std::string address, DownloadLimits limits)
    : address_(std::move(address)), limits_(limits) {
    error_ = "this build downloads nothing (built without libcurl)";
    finished_.store(true, std::memory_order_release);
}

HttpDownload::~HttpDownload() = default;

void HttpDownload::Run() {}

std::size_t HttpDownload::OnData(char*, std::size_t, std::size_t, void*) {
    return 0;
}

int HttpDownload::OnProgress(void*, long long, long long, long long, long long) {
    return 1;
}

}  // namespace services
