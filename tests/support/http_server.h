#pragma once
// A real HTTP server on 127.0.0.1 (a free port) for the length of a test, with the pages web code meets:
//   Serve(path, body, type)   a page of the test's own (set any time; answered with 200)
//   /status/N                 status N with a short body
//   /truncated                declares 1000 bytes, sends 100 and hangs up
//   /big/N, /big-chunked/N    N bytes, with a Content-Length or chunked (no length known up front)
//   /redirect/N               a chain of N redirects ending at /redirect/0, which answers "arrived"
//   /redirect-to?url=U        one redirect to U (a file: URL, another host...)
//   /trickle                  a byte every 0.1 s, without end (until the server stops)
//   /silent                   accepts and never answers (until the server stops)
// Every request's path is logged (Requests, Hits), so a test can assert that no request was made.
#include <httplib.h>

#include <atomic>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

class LocalHttpServer {
public:
    LocalHttpServer() {
        server_.set_logger([this](const httplib::Request& req, const httplib::Response&) {
            std::lock_guard lock(mutex_);
            requests_.push_back(req.path);
        });
        server_.Get(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            res.status = std::stoi(req.matches[1]);
            res.set_content("status " + std::string(req.matches[1]), "text/plain");
        });
        server_.Get("/truncated", [](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(1000, "text/plain", [](size_t offset, size_t, httplib::DataSink& sink) {
                if (offset > 0) return false;  // hangs up short of the declared length
                sink.write(std::string(100, 't').data(), 100);
                return true;
            });
        });
        server_.Get(R"(/big/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(std::string(std::stoul(req.matches[1]), 'b'), "application/octet-stream");
        });
        server_.Get(R"(/big-chunked/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            const size_t total = std::stoul(req.matches[1]);
            res.set_chunked_content_provider("application/octet-stream",
                                             [total, sent = size_t{0}](size_t, httplib::DataSink& sink) mutable {
                                                 const size_t n = std::min<size_t>(4096, total - sent);
                                                 sink.write(std::string(n, 'c').data(), n);
                                                 sent += n;
                                                 if (sent == total) sink.done();
                                                 return true;
                                             });
        });
        server_.Get(R"(/redirect/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            const int left = std::stoi(req.matches[1]);
            if (left == 0)
                res.set_content("arrived", "text/plain");
            else
                res.set_redirect("/redirect/" + std::to_string(left - 1));
        });
        server_.Get("/redirect-to", [](const httplib::Request& req, httplib::Response& res) {
            res.set_redirect(req.get_param_value("url"));
        });
        server_.Get("/trickle", [this](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("text/plain", [this](size_t, httplib::DataSink& sink) {
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
                sink.write("t", 1);
                return !stopping_;
            });
        });
        server_.Get("/silent", [this](const httplib::Request&, httplib::Response& res) {
            while (!stopping_) std::this_thread::sleep_for(std::chrono::milliseconds(5));
            res.status = 503;
        });
        server_.Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex_);
            auto it = pages_.find(req.path);
            if (it == pages_.end()) {
                res.status = 404;
                return;
            }
            res.set_content(it->second.first, it->second.second.c_str());
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        if (port_ <= 0) throw std::runtime_error("no free port on 127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::yield();
    }
    ~LocalHttpServer() {
        stopping_ = true;
        server_.stop();
        thread_.join();
    }
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    void Serve(const std::string& path, std::string body, std::string type = "text/plain") {
        std::lock_guard lock(mutex_);
        pages_[path] = {std::move(body), std::move(type)};
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    int Port() const { return port_; }

    // Paths asked for so far, in order (logged once each answer is sent).
    std::vector<std::string> Requests() {
        std::lock_guard lock(mutex_);
        return requests_;
    }
    int Hits(const std::string& path) {
        std::lock_guard lock(mutex_);
        int n = 0;
        for (auto& p : requests_) n += p == path;
        return n;
    }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::mutex mutex_;
    std::map<std::string, std::pair<std::string, std::string>> pages_;
    std::vector<std::string> requests_;
};

}  // namespace testsupport
