/*
 * Runs each online request as a real curl transfer at once, but holds its answer until the virtual
 * clock reaches the due time. send() files the request in pending_ under a fresh id and starts a
 * timer; deliver() then waits in real time if the answer is late, writes the file and calls the
 * app. Callbacks carry the id rather than a reference, so one whose entry has been dropped finds
 * nothing and does nothing.
 */
#include "platform/headless/headless_http.h"

#include <charconv>
#include <chrono>

#include "platform/http_sink.h"

namespace tizzo {

HeadlessHttp::HeadlessHttp(EventLoop& loop, const Files& files, const Settings& settings)
    : loop_(loop),
      files_(files),
      settings_(settings),
      curl_(loop, files, settings),
      self_(std::make_shared<HeadlessHttp*>(this)) {}

// self_ goes first: a handle released while pending_ is cleared, or after this object is gone,
// then fails to lock its weak pointer and leaves the map alone.
HeadlessHttp::~HeadlessHttp() {
    self_.reset();
    pending_.clear();
}

Handle HeadlessHttp::send(HttpRequest request, std::function<void(const HttpResult&)> done) {
    const std::uint64_t id = nextId_++;
    sent_.push_back({loop_.now(), request.method, request.url,
                     request.method == HttpRequest::Method::Post ? request.body : ""});
    Pending& p = pending_[id];
    p.due = loop_.now() + latency_;
    p.request = request;
    p.done = std::move(done);
    // Both early failures only fill in the result. They still travel through the timer, so the
    // caller hears of them after the latency and not from inside send().
    if (offline_) {
        HttpResult r;
        r.error = "offline";
        p.result = std::move(r);
    } else if (request.sink != HttpSink::Memory && !isPlainFileName(request.fileName)) {
        HttpResult r;
        r.error = "not a plain file name: " + request.fileName;
        p.result = std::move(r);
    } else {
        // The transfer keeps its body in memory; the file is written when the answer is
        // delivered, so "which answer was stored last" follows the virtual clock.
        HttpRequest inMemory = request;
        inMemory.sink = HttpSink::Memory;
        inMemory.fileName.clear();
        p.transfer = curl_.send(std::move(inMemory), [this, id](const HttpResult& r) {
            if (auto it = pending_.find(id); it != pending_.end()) it->second.result = r;
        });
    }
    p.timer = loop_.after(latency_, [this, id] { deliver(id); });
    std::weak_ptr<HeadlessHttp*> weak = self_;
    return Handle([weak, id] {
        if (auto self = weak.lock()) (*self)->pending_.erase(id);
    });
}

// Expects `p` to stay in pending_ throughout, since the transfer's callback fills p.result through
// the map while this loop pumps.
HttpResult HeadlessHttp::waitFor(Pending& p) {
    // The backend's own timeout ends every transfer; this bound only guards against a
    // backend that never reports.
    long timeoutMs = CurlHttp::kDefaultTimeoutMs;
    const std::string text = settings_.get("http_timeout_ms");
    long v = 0;
    // The setting counts only if the whole text is a positive number: "5000" gives a deadline of
    // 7000 ms, while "5000ms" or "0" keeps the default.
    if (auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
        ec == std::errc() && end == text.data() + text.size() && v > 0)
        timeoutMs = v;
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs + 2000);
    for (;;) {
        curl_.pump();
        if (p.result || std::chrono::steady_clock::now() >= deadline) break;
        curl_.wait(5);
    }
    if (p.result) return *p.result;
    HttpResult r;
    r.error = "timed out";
    return r;
}

void HeadlessHttp::deliver(std::uint64_t id) {
    auto it = pending_.find(id);
    if (it == pending_.end()) return;
    HttpResult result = waitFor(it->second);
    // waitFor pumps, but only this backend's own callbacks run inside it; the entry is
    // still ours.
    it = pending_.find(id);
    if (it == pending_.end()) return;
    auto done = std::move(it->second.done);
    if (!storeHttpBody(files_, it->second.request, result)) {
        const std::string name = it->second.request.fileName;
        result = HttpResult{};
        result.error = "cannot write " + name;
    }
    // The entry is erased before the call, so `done` may send again or drop its own handle without
    // disturbing a request still in use.
    pending_.erase(it);
    if (done) done(result);
}

// Scans all entries because id order need not be due order: a request sent at 0 with latency 50 is
// due at 50, one sent at 20 with latency 10 at 30. Gives 0 when nothing is pending.
double HeadlessHttp::nextDue() const {
    double best = 0;
    bool first = true;
    for (const auto& [id, p] : pending_)
        if (first || p.due < best) {
            best = p.due;
            first = false;
        }
    return best;
}

std::vector<HeadlessHttp::Sent> HeadlessHttp::takeNew() {
    std::vector<Sent> out(sent_.begin() + static_cast<std::ptrdiff_t>(reported_), sent_.end());
    reported_ = sent_.size();
    return out;
}

}  // namespace tizzo
