// HTTP servers on 127.0.0.1 and a free port for tests of the game's requests:
//  - LoopbackServer answers every GET and POST with a set reply and records what it received
//    (the parts of a multipart form in the order they came);
//  - SilentServer accepts connections (the system queues them) but never answers.
// Plus PumpUntil, which runs frames until a condition holds, waiting for network activity in
// between instead of sleeping.
#pragma once

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/Http.h"
#include "engine/World.h"

namespace testsupport {

class LoopbackServer {
public:
    struct Part {
        std::string name;
        std::string filename;
        std::string contentType;
        std::string content;
    };
    struct Received {
        std::string method;
        std::string path;   // without the query
        std::string query;  // the raw query text after "?"
        std::string body;   // empty for a multipart form: its parts are in `parts`
        std::string contentType;
        std::vector<Part> parts;
    };

    LoopbackServer() {
        auto record = [this](const httplib::Request& req, httplib::Response& res, std::string body,
                             std::vector<Part> parts) {
            std::string query;
            if (size_t q = req.target.find('?'); q != std::string::npos)
                query = req.target.substr(q + 1);
            std::lock_guard lock(mutex_);
            received_.push_back({req.method, req.path, query, std::move(body),
                                 req.get_header_value("Content-Type"), std::move(parts)});
            res.status = status_;
            res.set_content(reply_, "text/plain");
        };
        // One request per connection, so stopping never waits out a kept-alive connection.
        server_.set_keep_alive_max_count(1);
        // A sanitizer build on a busy machine can take seconds between connecting and sending:
        // the server waits rather than closing the connection on a request still to come.
        server_.set_read_timeout(30);
        server_.set_write_timeout(30);
        server_.Get(".*", [record](const httplib::Request& req, httplib::Response& res) {
            record(req, res, req.body, {});
        });
        // Posts are read as they stream in, so a multipart form keeps the order of its parts.
        server_.Post(".*", [record](const httplib::Request& req, httplib::Response& res,
                                    const httplib::ContentReader& reader) {
            std::string body;
            std::vector<Part> parts;
            if (req.is_multipart_form_data()) {
                reader(
                    [&](const httplib::MultipartFormData& part) {
                        parts.push_back({part.name, part.filename, part.content_type, ""});
                        return true;
                    },
                    [&](const char* data, size_t n) {
                        parts.back().content.append(data, n);
                        return true;
                    });
            } else {
                reader([&](const char* data, size_t n) {
                    body.append(data, n);
                    return true;
                });
            }
            record(req, res, std::move(body), std::move(parts));
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
    }
    ~LoopbackServer() {
        while (!server_.is_running())
            std::this_thread::yield();
        server_.stop();
        thread_.join();
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }
    int port() const { return port_; }

    void SetReply(std::string body, int status = 200) {
        std::lock_guard lock(mutex_);
        reply_ = std::move(body);
        status_ = status;
    }
    std::vector<Received> Requests() const {
        std::lock_guard lock(mutex_);
        return received_;
    }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = -1;
    mutable std::mutex mutex_;
    std::vector<Received> received_;
    std::string reply_ = "ok";
    int status_ = 200;
};

class SilentServer {
public:
    SilentServer() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(fd_, 8);
        socklen_t len = sizeof addr;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
    }
    ~SilentServer() { ::close(fd_); }
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;

    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

private:
    int fd_ = -1;
    int port_ = 0;
};

// Runs frames of no time until `done()` holds, waiting for network activity between them; at
// most about ten seconds of real time. True when `done()` held.
template <class Done>
bool PumpUntil(engine::World& world, Done done) {
    for (int i = 0; i < 500 && !done(); ++i) {
        engine::Http::WaitForActivity(20);
        world.Step(0);
    }
    return done();
}

}  // namespace testsupport
