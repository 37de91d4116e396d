/*
 * Polls the web service for a device's notifications and raises them as push events. Starting
 * loads or makes the token, queues the registration event and arms a repeating timer; a poll sends
 * at most one request at a time, and its answer moves the last sequence number forward. That
 * number goes into the next request and onto disk, which is what keeps a notification from being
 * raised twice.
 */
#include "service/push_feed.h"

#include <charconv>
#include <fstream>
#include <random>
#include <sstream>

#include "service/risposta_servizio.h"

namespace tizzo {

namespace {

constexpr const char* kTokenFile = "push_token";
constexpr const char* kSeqFile = "push_seq";

// A missing file reads as "", which both callers treat as having no usable value. Trailing line
// ends and spaces are cut, as they would fail the strict checks.
std::string readSmallFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    std::string s = ss.str();
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' ')) s.pop_back();
    return s;
}

void writeSmallFile(const std::filesystem::path& p, const std::string& text) {
    std::error_code ec;
    std::filesystem::create_directories(p.parent_path(), ec);
    std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
}

// The whole text must be a decimal number: "", "12x" and a value beyond 64 bits all give nothing.
std::optional<std::uint64_t> parseSeq(const std::string& s) {
    std::uint64_t v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || s.empty()) return std::nullopt;
    return v;
}

}  // namespace

bool isFeedToken(const std::string& s) {
    if (s.size() != 32) return false;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

FeedPush::FeedPush(EventLoop& loop, Http& http, std::filesystem::path dataDir)
    : loop_(loop), http_(http), dataDir_(std::move(dataDir)) {}

// A new token starts a new feed, so the stored number goes back to 0 with it; an old, higher
// number would hide the first notifications.
void FeedPush::loadOrMakeToken() {
    token_ = readSmallFile(dataDir_ / kTokenFile);
    if (!isFeedToken(token_)) {
        std::random_device rd;
        static const char* kHex = "0123456789abcdef";
        token_.clear();
        for (int i = 0; i < 32; ++i) token_ += kHex[rd() % 16];
        writeSmallFile(dataDir_ / kTokenFile, token_);
        writeSmallFile(dataDir_ / kSeqFile, "0");
    }
    lastSeq_ = parseSeq(readSmallFile(dataDir_ / kSeqFile)).value_or(0);
}

void FeedPush::start(const std::string& baseUrl) {
    baseUrl_ = baseUrl;
    loadOrMakeToken();
    registration_ = loop_.after(0, [this] {
        PushEvent e;
        e.kind = PushEvent::Kind::Registration;
        e.token = token_;
        raise(e);
    });
    if (baseUrl_.empty()) return;
    timer_ = loop_.after(kPollMs, [this] { poll(); });
}

std::string FeedPush::feedUrl() const {
    // The token is hexadecimal and the number decimal: neither needs encoding.
    return baseUrl_ + "rovenza/push_feed.aspx?token=" + token_ +
           "&after=" + std::to_string(lastSeq_);
}

void FeedPush::poll() {
    // Re-armed before the check below, so a round skipped while waiting does not end the polling.
    timer_ = loop_.after(kPollMs, [this] { poll(); });
    // A slow service gets one request at a time.
    if (waiting_) return;
    HttpRequest req;
    req.url = feedUrl();
    waiting_ = true;
    inFlight_ = http_.send(std::move(req), [this](const HttpResult& r) { onAnswer(r); });
}

void FeedPush::onAnswer(const HttpResult& r) {
    // Cleared ahead of the early returns; left set after a failed round, it would block later
    // requests.
    waiting_ = false;
    // A failed round is simply asked again at the next one.
    if (!r.transportOk) return;
    auto answer = parseRisposta(r.body);
    if (!answer || !answer->successo()) return;
    const RispostaServizio* list = answer->figlio(2);
    if (!list) return;
    const std::uint64_t before = lastSeq_;
    for (const auto& record : list->child) {
        auto seq = parseSeq(record.valore(1));
        // Records must come in rising order: with 7 as the last number, 6, 8, 8, 9 raises 8 and 9,
        // while 9 before 8 would lose 8.
        if (!seq || *seq <= lastSeq_) continue;
        lastSeq_ = *seq;
        PushEvent e;
        e.kind = PushEvent::Kind::Notification;
        e.custom["extra"] = record.valore(2);
        e.alert = record.valore(3);
        raise(e);
    }
    if (lastSeq_ != before) writeSmallFile(dataDir_ / kSeqFile, std::to_string(lastSeq_));
}

}  // namespace tizzo
