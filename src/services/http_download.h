// One HTTP(S) download on a worker thread, with a timeout and a size limit.
// The main loop polls finished(); the body is read only after that.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

namespace services {

struct DownloadLimits {
    long timeoutSeconds = 10;
    std::size_t maxBytes = 8u << 20;  // 8 MB
};

// Only http:// and https:// addresses are fetched.
bool IsHttpAddress(const std::string& address);

// False in a build without libcurl: every download then fails at once.
bool HttpDownloadsAvailable();

class HttpDownload {
  public:
    HttpDownload(std::string address, DownloadLimits limits);
    // Cancels a running transfer and waits for the worker.
    ~HttpDownload();
    HttpDownload(const HttpDownload&) = delete;
    HttpDownload& operator=(const HttpDownload&) = delete;

    bool finished() const { return finished_.load(std::memory_order_acquire); }
    // Valid once finished.
    bool succeeded() const { return succeeded_; }
    const std::vector<std::uint8_t>& body() const { return body_; }
    const std::string& error() const { return error_; }

  private:
    void Run();
    static std::size_t OnData(char* data, std::size_t size, std::size_t count, void* self);
    static int OnProgress(void* self, long long, long long, long long, long long);

    std::string address_;
    DownloadLimits limits_;
    std::vector<std::uint8_t> body_;
    std::string error_;
    bool succeeded_ = false;
    bool tooLarge_ = false;
    std::atomic<bool> cancel_{false};
    std::atomic<bool> finished_{false};
    std::thread worker_;
};

}  // namespace services
