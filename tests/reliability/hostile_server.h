#pragma once
// A local HTTP server with the answers of a hostile or broken network, made as they are sent (nothing held in
// memory), counting what it sent so a test can see where the app hung up:
//   /announced/N   a Content-Length of N bytes, then the bytes
//   /streamed/N    N bytes chunked, no length known up front
//   /drip          a byte a second, without end (until the server stops)
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>

namespace hostile {

class HostileServer {
public:
    HostileServer() {
        server_.Get(R"(/announced/(\d+))", [this](const httplib::Request& req, httplib::Response& res) {
            const size_t total = std::stoull(req.matches[1]);
            res.set_content_provider(total, "application/json", [this](size_t offset, size_t length,
                                                                       httplib::DataSink& sink) {
                return Send(sink, std::min(length, CHUNK), offset == 0);
            });
        });
        server_.Get(R"(/streamed/(\d+))", [this](const httplib::Request& req, httplib::Response& res) {
            const size_t total = std::stoull(req.matches[1]);
            res.set_chunked_content_provider("application/json", [this, total, sent = size_t{0}](
                                                                     size_t, httplib::DataSink& sink) mutable {
                const size_t n = std::min(CHUNK, total - sent);
                if (!Send(sink, n, sent == 0)) return false;
                sent += n;
                if (sent == total) sink.done();
                return true;
            });
        });
        server_.Get("/drip", [this](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("application/json", [this](size_t offset, httplib::DataSink& sink) {
                if (offset > 0)
                    for (int i = 0; i < 20 && !stopping_; ++i)
                        std::this_thread::sleep_for(std::chrono::milliseconds(50));
                if (stopping_) return false;
                return Send(sink, 1, offset == 0);
            });
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        if (port_ <= 0) throw std::runtime_error("no free port on 127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::yield();
    }
    ~HostileServer() {
        stopping_ = true;
        server_.stop();
        thread_.join();
    }
    HostileServer(const HostileServer&) = delete;
    HostileServer& operator=(const HostileServer&) = delete;

    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    // Body bytes the app took so far, over every request.
    size_t BytesSent() const { return sent_; }

private:
    static constexpr size_t CHUNK = 64 * 1024;

    // `n` bytes of a JSON object that never closes: `{"AppsData":[` and then spaces.
    bool Send(httplib::DataSink& sink, size_t n, bool first) {
        static const std::string head = "{\"AppsData\":[";
        std::string bytes(n, ' ');
        if (first) bytes.replace(0, std::min(n, head.size()), head.substr(0, std::min(n, head.size())));
        if (!sink.write(bytes.data(), bytes.size())) return false;
        sent_ += n;
        return true;
    }

    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<size_t> sent_{0};
};

}  // namespace hostile
