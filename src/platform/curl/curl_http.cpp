/*
 * Sends HTTP requests through a libcurl multi handle that pump() advances without blocking. send()
 * files a Transfer under an id and queues the id; startQueued() hands ids to curl while slots are
 * free; moveOn() collects what curl has finished and complete() turns it into a result. Results,
 * early refusals included, pass through finished_, so callbacks run from pump() and not inside
 * send(). Requests wait in the queue until ready() finds the library open.
 */
#include "platform/curl/curl_http.h"

#include <curl/curl.h>

#include <cctype>
#include <charconv>
#include <optional>

#include "platform/curl/curl_library.h"
#include "platform/http_sink.h"

namespace tizzo {

// Held by unique_ptr so that its address stays fixed: while a transfer runs, curl keeps pointers
// to this struct, its error buffer and the request body.
struct CurlHttp::Transfer {
    const CurlApi* api = nullptr;  // set when the transfer starts
    HttpRequest request;
    std::function<void(const HttpResult&)> done;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string body;
    std::size_t maxBody = 0;
    bool tooLarge = false;
    char error[CURL_ERROR_SIZE] = {};
    std::optional<HttpResult> result;  // set once finished

    // start() sets api before easy and headers, so a request that never started skips both calls.
    // The handle must have left the multi handle by now, and the header list is freed after the
    // handle that refers to it.
    ~Transfer() {
        if (easy) api->easy_cleanup(easy);
        if (headers) api->slist_free_all(headers);
    }
};

namespace {

// Taking fewer bytes than offered makes curl fail the transfer, and tooLarge lets complete() name
// the cause. With a limit of 1000 and 900 bytes held, a chunk of 100 fits and one of 101 aborts.
std::size_t writeBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<CurlHttp::Transfer*>(user);
    const std::size_t n = size * count;
    if (t->body.size() + n > t->maxBody) {
        t->tooLarge = true;
        return 0;  // aborts the transfer
    }
    t->body.append(data, n);
    return n;
}

bool httpAddress(const std::string& url) {
    auto starts = [&](const char* p) {
        const std::string prefix(p);
        if (url.size() < prefix.size()) return false;
        for (std::size_t i = 0; i < prefix.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        return true;
    };
    return starts("http://") || starts("https://");
}

HttpResult failure(std::string why) {
    HttpResult r;
    r.error = std::move(why);
    return r;
}

}  // namespace

CurlHttp::CurlHttp(EventLoop& loop, const Files& files, const Settings& settings,
                   bool pumpEachFrame)
    : loop_(loop), files_(files), settings_(settings), self_(std::make_shared<CurlHttp*>(this)) {
    // The library is opened by the first pump with a request to send: after the first frame
    // in the window, whose start it would otherwise slow down.
    if (pumpEachFrame) pump_ = loop_.onPump([this] { pump(); });
}

// Order matters: resetting self_ first turns outstanding Handles into no-ops, easy handles leave
// the multi handle before they are cleaned up, and the multi handle goes last. Callbacks still
// pending are not called.
CurlHttp::~CurlHttp() {
    self_.reset();
    pump_.reset();
    for (auto& [id, t] : transfers_)
        if (t->easy) api_->multi_remove_handle(static_cast<CURLM*>(multi_), t->easy);
    transfers_.clear();
    if (multi_) api_->multi_cleanup(static_cast<CURLM*>(multi_));
    finishLoadingCurl();
}

// True means that api_ and multi_ are both set. An empty load error means that opening has not
// failed, so queued requests keep waiting and the next pump() asks again.
bool CurlHttp::ready() {
    if (multi_) return true;
    if (!api_) api_ = curlIfLoaded();
    if (!api_) {
        // Opening it failed: what waits for it fails, and so will what comes later.
        if (const std::string why = curlLoadError(); !why.empty()) failQueued(why);
        return false;
    }
    multi_ = api_->multi_init();
    if (!multi_) failQueued("cannot start HTTP");
    return multi_ != nullptr;
}

// Results go to finished_, which the pump() that called ready() delivers right afterwards.
void CurlHttp::failQueued(const std::string& why) {
    for (std::uint64_t id : queue_) {
        transfers_.at(id)->result = failure(why);
        finished_.push_back(id);
    }
    queue_.clear();
}

// Anything but a whole positive number that fits a long gives the fallback: "abc", "30s", "0" and
// "-5" all do.
long CurlHttp::setting(const char* key, long fallback) const {
    const std::string text = settings_.get(key);
    long v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || v <= 0) return fallback;
    return v;
}

Handle CurlHttp::send(HttpRequest request, std::function<void(const HttpResult&)> done) {
    const std::uint64_t id = nextId_++;
    auto t = std::make_unique<Transfer>();
    t->request = std::move(request);
    t->done = std::move(done);
    t->maxBody = static_cast<std::size_t>(
        setting("http_max_body_bytes", static_cast<long>(kDefaultMaxBodyBytes)));
    const bool fileSink = t->request.sink != HttpSink::Memory;
    Transfer& tr = *t;
    // Filed before the checks because pump() looks up refused requests here too. The reference tr
    // stays valid, since only the pointer moves into the map.
    transfers_.emplace(id, std::move(t));
    if (!httpAddress(tr.request.url)) {
        tr.result = failure("not an http or https address: " + tr.request.url);
        finished_.push_back(id);
    } else if (fileSink && !isPlainFileName(tr.request.fileName)) {
        tr.result = failure("not a plain file name: " + tr.request.fileName);
        finished_.push_back(id);
    } else if (queue_.size() >= static_cast<std::size_t>(setting(
                                    "http_max_queued", static_cast<long>(kDefaultMaxQueued))) +
                                    heldBack()) {
        tr.result = failure("too many requests waiting");
        finished_.push_back(id);
    } else {
        queue_.push_back(id);
        startQueued();
    }
    // The weak pointer makes a Handle that outlives this object harmless, and drop() ignores an id
    // already delivered.
    std::weak_ptr<CurlHttp*> weak = self_;
    return Handle([weak, id] {
        if (auto self = weak.lock()) (*self)->drop(id);
    });
}

std::size_t CurlHttp::heldBack() {
    // Until the library is open, the requests that will take the free slots wait in the
    // queue too; they do not count against its limit.
    if (multi_) return 0;
    const auto limit = static_cast<std::size_t>(setting("http_max_in_flight", kDefaultMaxInFlight));
    // With 4 slots, nothing running and a queue limit of 10, 14 requests may wait while the
    // library is still opening.
    return limit > running_ ? limit - running_ : 0;
}

void CurlHttp::startQueued() {
    if (!multi_) return;
    const auto limit = static_cast<std::size_t>(setting("http_max_in_flight", kDefaultMaxInFlight));
    // A start that fails does not raise running_, so the loop goes on to the next id. Each id
    // popped ends up either running or in finished_.
    while (!queue_.empty() && running_ < limit) {
        const std::uint64_t id = queue_.front();
        queue_.pop_front();
        start(id);
    }
}

void CurlHttp::start(std::uint64_t id) {
    Transfer& t = *transfers_.at(id);
    const CurlApi& c = *api_;
    CURL* e = c.easy_init();
    if (!e) {
        t.result = failure("cannot start a transfer");
        finished_.push_back(id);
        return;
    }
    t.api = api_;
    t.easy = e;
    c.easy_setopt(e, CURLOPT_URL, t.request.url.c_str());
    // The private slot carries the transfer's id, not a pointer: a late message of a handle
    // already gone finds no transfer instead of freed memory. It is never dereferenced.
    // NOLINTNEXTLINE(performance-no-int-to-ptr)
    c.easy_setopt(e, CURLOPT_PRIVATE, reinterpret_cast<void*>(static_cast<std::uintptr_t>(id)));
    c.easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    c.easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    // The value 2 requires the certificate to carry the name of the host in the address.
    c.easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    // Keeps curl from using signals for its timeouts, which would affect the whole process.
    c.easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    c.easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS,
                  setting("http_connect_timeout_ms", kDefaultConnectTimeoutMs));
    c.easy_setopt(e, CURLOPT_TIMEOUT_MS, setting("http_timeout_ms", kDefaultTimeoutMs));
    c.easy_setopt(e, CURLOPT_WRITEFUNCTION, &writeBody);
    c.easy_setopt(e, CURLOPT_WRITEDATA, &t);
    c.easy_setopt(e, CURLOPT_ERRORBUFFER, t.error);
    c.easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    // A small body never waits for a "100 Continue" the server may not send.
    t.headers = c.slist_append(t.headers, "Expect:");
    if (t.request.method == HttpRequest::Method::Post) {
        // An encoded form unless the request says otherwise (a replay log's raw bytes).
        const std::string type = t.request.contentType.empty() ? "application/x-www-form-urlencoded"
                                                               : t.request.contentType;
        t.headers = c.slist_append(t.headers, ("Content-Type: " + type).c_str());
        // The explicit size lets a body contain zero bytes. curl does not copy the POSTFIELDS
        // data, so request.body must stay unchanged until the transfer ends.
        c.easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE,
                      static_cast<curl_off_t>(t.request.body.size()));
        c.easy_setopt(e, CURLOPT_POSTFIELDS, t.request.body.c_str());
    }
    c.easy_setopt(e, CURLOPT_HTTPHEADER, t.headers);
    if (c.multi_add_handle(static_cast<CURLM*>(multi_), e) != CURLM_OK) {
        // The easy handle exists but was not added; setting the result tells drop() that it holds
        // no slot, so running_ is not lowered.
        t.result = failure("cannot start a transfer");
        finished_.push_back(id);
        return;
    }
    ++running_;
}

// Needs the easy handle still alive, because the status is read from it. An HTTP error such as 404
// still counts as transportOk; only curl's own failures, an oversized body or a failed store give
// an error result.
HttpResult CurlHttp::complete(Transfer& t, int code) {
    if (code != CURLE_OK) {
        if (t.tooLarge) return failure("answer larger than the limit");
        // curl's message buffer is preferred for its detail; the generic text serves when the
        // buffer was left empty.
        return failure(t.error[0] ? t.error : api_->easy_strerror(static_cast<CURLcode>(code)));
    }
    HttpResult r;
    r.transportOk = true;
    long status = 0;
    api_->easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    r.status = static_cast<int>(status);
    r.body = std::move(t.body);
    if (!storeHttpBody(files_, t.request, r)) return failure("cannot write " + t.request.fileName);
    return r;
}

void CurlHttp::pump() {
    if (transfers_.empty()) return;  // the common frame: nothing to move on
    if (ready()) moveOn();
    // Callbacks may send or drop requests: deliver from a list taken first, and skip what
    // was dropped meanwhile.
    auto done = std::move(finished_);
    finished_.clear();
    for (std::uint64_t id : done) {
        auto it = transfers_.find(id);
        if (it == transfers_.end()) continue;
        // Taken out of the map before the call, so a callback that drops its own request finds
        // nothing and the result lives until the callback returns.
        std::unique_ptr<Transfer> t = std::move(it->second);
        transfers_.erase(it);
        if (t->done) t->done(*t->result);
    }
}

void CurlHttp::moveOn() {
    auto* multi = static_cast<CURLM*>(multi_);
    int still = 0;
    api_->multi_perform(multi, &still);
    int left = 0;
    while (CURLMsg* msg = api_->multi_info_read(multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        void* priv = nullptr;
        api_->easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &priv);
        const auto id = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(priv));
        // Copied now because multi_remove_handle below invalidates msg.
        const int code = msg->data.result;
        auto it = transfers_.find(id);
        if (it == transfers_.end()) continue;
        Transfer& t = *it->second;
        api_->multi_remove_handle(multi, t.easy);
        --running_;
        t.result = complete(t, code);
        finished_.push_back(id);
    }
    // Gives the slots freed above to waiting requests in this same pump.
    startQueued();
}

void CurlHttp::wait(int ms) {
    // Requests made before the library is open wait for it.
    if (!multi_ && !queue_.empty()) {
        waitForCurl(ms);
        return;
    }
    // With nothing running there is no activity to wait for, so it returns at once. Polling only
    // waits; pump() does the transfers and the callbacks.
    if (running_ == 0) return;
    api_->multi_poll(static_cast<CURLM*>(multi_), nullptr, 0, ms, nullptr);
}

void CurlHttp::drop(std::uint64_t id) {
    auto it = transfers_.find(id);
    if (it == transfers_.end()) return;
    Transfer& t = *it->second;
    // A handle without a result is in flight and holds a slot. A finished one has already left the
    // multi handle and been counted off, so lowering running_ again would let too many transfers
    // start.
    if (t.easy && !t.result) {
        api_->multi_remove_handle(static_cast<CURLM*>(multi_), t.easy);
        --running_;
    }
    std::erase(queue_, id);
    transfers_.erase(it);
    // Runs after the erase, so a slot freed by the drop goes to the next queued request at once.
    startQueued();
}

}  // namespace tizzo
