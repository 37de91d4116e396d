/*
 * Serves canned answers over loopback HTTP. The constructor binds a free port and listens on its
 * own thread; from there each GET or POST goes to serve(), which records it and looks its path up
 * in `canned_`. Tests change that table and read the record from their own thread, so both are
 * guarded by `mutex_`. The same mutex goes with `stopping_`, which lets the destructor wake
 * requests that are hanging or delayed.
 */
#include "support/stub_server.h"

#include <httplib.h>

#include <stdexcept>

namespace tizzo::testing {

StubServer::StubServer() : server_(std::make_unique<httplib::Server>()) {
    server_->set_tcp_nodelay(true);
    // Idle keep-alive connections of the client hold a worker each; hung paths hold one too.
    server_->new_task_queue = [] { return new httplib::ThreadPool(32); };
    server_->set_keep_alive_max_count(1000);
    const auto handler = [this](const httplib::Request& req, httplib::Response& res) {
        serve(&req, &res);
    };
    server_->Get(".*", handler);
    server_->Post(".*", handler);
    // Bound here rather than on the thread, so port() and base() are valid once the constructor
    // returns.
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("stub server: cannot bind to 127.0.0.1");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // A stop() that comes before the loop runs would be lost, and the join would hang.
    while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

StubServer::~StubServer() {
    {
        // Set under the lock, or a request between its check of the flag and its sleep could miss
        // the wake-up.
        std::lock_guard lock(mutex_);
        stopped_ = true;
    }
    stopping_.notify_all();
    server_->stop();
    if (thread_.joinable()) thread_.join();
}

std::string StubServer::base() const {
    return "http://127.0.0.1:" + std::to_string(port_) + "/";
}

void StubServer::answer(const std::string& path, std::string body, int status,
                        std::string contentType) {
    std::lock_guard lock(mutex_);
    Canned& c = canned_[path];
    // serve() prefers a reply function to a body, so an old one has to go. A delay set earlier
    // stays.
    c.reply = nullptr;
    c.body = std::move(body);
    c.status = status;
    c.contentType = std::move(contentType);
    c.hang = false;
}

void StubServer::answerWith(const std::string& path,
                            std::function<std::string(const Request&)> reply,
                            std::string contentType) {
    std::lock_guard lock(mutex_);
    Canned& c = canned_[path];
    c.reply = std::move(reply);
    c.status = 200;
    c.contentType = std::move(contentType);
    c.hang = false;
}

void StubServer::delay(const std::string& path, std::chrono::milliseconds d) {
    std::lock_guard lock(mutex_);
    // A path not seen before gets an entry here, so it answers 200 with an empty body after the
    // delay instead of 404.
    canned_[path].delay = d;
}

void StubServer::hang(const std::string& path) {
    std::lock_guard lock(mutex_);
    canned_[path].hang = true;
}

std::vector<StubServer::Request> StubServer::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

std::vector<std::string> StubServer::targets() const {
    std::vector<std::string> out;
    for (const Request& r : requests()) out.push_back(r.target);
    return out;
}

void StubServer::serve(const void* request, void* response) {
    const auto& req = *static_cast<const httplib::Request*>(request);
    auto& res = *static_cast<httplib::Response*>(response);
    std::unique_lock lock(mutex_);
    std::map<std::string, std::string> params(req.params.begin(), req.params.end());
    const Request asked{req.method,        req.target, req.path,
                        std::move(params), req.body,   req.get_header_value("Content-Type")};
    // Recorded before the lookup, so requests that end in a 404 or hang are listed too.
    requests_.push_back(asked);
    auto it = canned_.find(req.path);
    if (it == canned_.end()) {
        res.status = 404;
        res.set_content("not found", "text/plain");
        return;
    }
    // A copy, because the waits below release the lock and a test may change the entry meanwhile.
    const Canned c = it->second;
    if (c.hang) {
        stopping_.wait(lock, [this] { return stopped_; });
        return;
    }
    if (c.delay.count() > 0 && stopping_.wait_for(lock, c.delay, [this] { return stopped_; }))
        return;
    res.status = c.status;
    if (c.reply) {
        // `reply` runs without `mutex_`, so it may itself call requests() or answer();
        // `replyMutex_` keeps replies one at a time.
        lock.unlock();
        std::lock_guard one(replyMutex_);
        res.set_content(c.reply(asked), c.contentType.c_str());
        return;
    }
    res.set_content(c.body, c.contentType.c_str());
}

}  // namespace tizzo::testing
