/*
 * Serves one canned response to each connection from a single background thread, one client after
 * another. The constructor binds and listens before it starts the thread, so a URL works as soon
 * as the object exists. The destructor raises a stop flag that the thread polls, joins it and only
 * then closes the listening socket.
 */
#include "loopback_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace testing_services {
namespace {

void SendAll(int fd, const char* data, size_t n) {
    while (n > 0) {
        // send may accept only part of the data, hence the loop. MSG_NOSIGNAL turns a client that
        // has hung up into an error return instead of a SIGPIPE that would end the test process.
        const ssize_t sent = send(fd, data, n, MSG_NOSIGNAL);
        if (sent <= 0) return;
        data += sent;
        n -= static_cast<size_t>(sent);
    }
}

}  // namespace

LoopbackHttpServer::LoopbackHttpServer(Response response) : response_(std::move(response)) {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        listen(listener_, 8) != 0)
        throw std::runtime_error("cannot listen on 127.0.0.1");
    // Port 0 let the system choose, so the real port has to be read back for Url().
    socklen_t len = sizeof addr;
    getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    thread_ = std::thread([this] { Serve(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
    stop_.store(true);
    thread_.join();
    close(listener_);
}

std::string LoopbackHttpServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void LoopbackHttpServer::Serve() {
    while (!stop_.load()) {
        pollfd p{listener_, POLLIN, 0};
        // The 20 ms timeout bounds how long an idle server takes to notice the stop flag.
        if (poll(&p, 1, 20) <= 0) continue;
        const int client = accept(listener_, nullptr, nullptr);
        if (client < 0) continue;
        std::string request;
        char buf[1024];
        // The blank line that ends the headers may be split between two reads, so the search
        // covers everything received so far.
        while (request.find("\r\n\r\n") == std::string::npos) {
            const ssize_t n = recv(client, buf, sizeof buf, 0);
            if (n <= 0) break;
            request.append(buf, static_cast<size_t>(n));
        }
        // Counted before the stall, so a test can see that a request arrived even when it is never
        // answered.
        ++requests_;
        if (response_.stall) {
            while (!stop_.load()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            close(client);
            break;
        }
        std::string head = "HTTP/1.1 " + std::to_string(response_.status) + " X\r\n";
        if (response_.sendLength)
            head += "Content-Length: " + std::to_string(response_.body.size()) + "\r\n";
        head += "Connection: close\r\n\r\n";
        SendAll(client, head.data(), head.size());
        SendAll(client, reinterpret_cast<const char*>(response_.body.data()),
                response_.body.size());
        shutdown(client, SHUT_WR);
        close(client);
    }
}

}  // namespace testing_services
