// A tiny HTTP server on 127.0.0.1 for download tests: every request gets
// the same response. Loopback only; the port is chosen by the system.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

namespace testing_services {

class LoopbackHttpServer {
  public:
    struct Response {
        int status = 200;
        std::vector<std::uint8_t> body;
        bool sendLength = true;  // false: no Content-Length, the body ends at close
        bool stall = false;      // true: never answer (until the server stops)
    };

    explicit LoopbackHttpServer(Response response);
    ~LoopbackHttpServer();

    std::string Url(const std::string& path) const;
    int requests() const { return requests_.load(); }

  private:
    void Serve();
    Response response_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> requests_{0};
    std::thread thread_;
};

}  // namespace testing_services
