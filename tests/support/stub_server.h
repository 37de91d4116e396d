#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

namespace tizzo::testing {

// A small web service on 127.0.0.1 for tests: canned answers per path, every request
// written down, and paths that never answer (until the server stops). Real HTTP over
// loopback, so the client under test runs its real backend. Its listen queue holds 5
// connections: a client that opens more at once sees the rest wait a SYN retry (1 s), so
// keep `http_max_in_flight` at 4 or less against it.
class StubServer {
public:
    struct Request {
        std::string method;
        std::string target;                         // path and query as sent, still encoded
        std::string path;                           // decoded path
        std::map<std::string, std::string> params;  // decoded query
        std::string body;
        std::string contentType;
    };

    StubServer();
    ~StubServer();
    StubServer(const StubServer&) = delete;
    StubServer& operator=(const StubServer&) = delete;

    // "http://127.0.0.1:PORT/", the base a client is given.
    std::string base() const;
    int port() const { return port_; }

    // What `path` (e.g. "/rovenza/test_online.html") answers from now on; other paths 404.
    void answer(const std::string& path, std::string body, int status = 200,
                std::string contentType = "text/xml; charset=utf-8");
    // `path` answers with what `reply` makes of each request (status 200), e.g. by its query.
    // `reply` runs on a server thread, one request at a time.
    void answerWith(const std::string& path, std::function<std::string(const Request&)> reply,
                    std::string contentType = "text/xml; charset=utf-8");
    // `path` answers only after `delay`.
    void delay(const std::string& path, std::chrono::milliseconds delay);
    // `path` takes the request and never answers while the server runs.
    void hang(const std::string& path);

    std::vector<Request> requests() const;
    // The targets of the requests received so far, in order.
    std::vector<std::string> targets() const;

private:
    struct Canned {
        std::string body;
        int status = 200;
        std::string contentType;
        std::chrono::milliseconds delay{0};
        bool hang = false;
        std::function<std::string(const Request&)> reply;
    };
    void serve(const void* request, void* response);

    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::condition_variable stopping_;
    bool stopped_ = false;
    std::map<std::string, Canned> canned_;
    std::vector<Request> requests_;
    std::mutex replyMutex_;  // one dynamic reply at a time
};

}  // namespace tizzo::testing
