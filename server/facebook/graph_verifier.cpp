/*
 * Checks a Facebook token by asking the Graph API's debug_token about it and reading the JSON
 * answer. The network call and the judging of the answer are separate steps, and a failure in
 * either is a refusal, so a token passes only on a complete, matching answer.
 */
#include "facebook/graph_verifier.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>

#include "core/log.h"

namespace tizzo::server {

namespace {

// libcurl calls this for each piece of the answer. Returning less than was offered makes it abort
// the transfer: with 60000 bytes held, a piece of 6000 passes the limit of 65536 and verify
// refuses the token.
std::size_t collect(char* data, std::size_t size, std::size_t n, void* out) {
    auto* body = static_cast<std::string*>(out);
    // Facebook's answer is small; a huge one is not it.
    if (body->size() + size * n > 64 * 1024) return 0;
    body->append(data, size * n);
    return size * n;
}

// Without escaping, an "&" in a token would start a new query parameter. libcurl allocates the
// text, so curl_free must release it.
std::string escaped(CURL* curl, const std::string& s) {
    std::unique_ptr<char, decltype(&curl_free)> e(
        curl_easy_escape(curl, s.data(), static_cast<int>(s.size())), curl_free);
    return e ? std::string(e.get()) : std::string();
}

// Ids may come as text or as a number: "1234" and 1234 compare alike. Other kinds give an empty
// text, which matches no real id.
std::string idText(const nlohmann::json& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_number_unsigned()) return std::to_string(v.get<std::uint64_t>());
    return "";
}

}  // namespace

GraphFacebookVerifier::GraphFacebookVerifier(std::string appId, std::string appSecret,
                                             std::string graphBase)
    : appId_(std::move(appId)), appSecret_(std::move(appSecret)), graphBase_(std::move(graphBase)) {
    // libcurl's global setup is needed once per process, however many verifiers are built.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool GraphFacebookVerifier::answerAccepts(const std::string& body, const std::string& appId,
                                          const std::string& facebookId) {
    // With exceptions off, a malformed answer comes back as a discarded value and is refused.
    const auto doc = nlohmann::json::parse(body, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("data")) return false;
    const auto& d = doc["data"];
    if (!d.is_object()) return false;
    const auto valid = d.find("is_valid");
    // Only a JSON boolean true counts; the text "true" or the number 1 is refused.
    if (valid == d.end() || !valid->is_boolean() || !valid->get<bool>()) return false;
    // A valid token is not enough: it must belong to this app and to this very user.
    const auto app = d.find("app_id"), user = d.find("user_id");
    return app != d.end() && user != d.end() && idText(*app) == appId &&
           idText(*user) == facebookId;
}

bool GraphFacebookVerifier::verify(const std::string& facebookId, const std::string& token) const {
    if (facebookId.empty() || token.empty()) return false;
    // Each call has its own handle, so concurrent calls share no transfer state, and every return
    // frees it.
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl) return false;
    const std::string url = graphBase_ + "/debug_token?input_token=" + escaped(curl.get(), token) +
                            "&access_token=" + escaped(curl.get(), appId_ + "|" + appSecret_);
    std::string body;
    curl_easy_setopt(curl.get(), CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &body);
    // Limits the whole transfer to five seconds, so a stalled answer cannot hold the calling
    // worker longer.
    curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT_MS, 5000L);
    // Keeps libcurl from using signals for timeouts, which is unsuitable with several threads.
    curl_easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_PROTOCOLS_STR, "https,http");
    const CURLcode rc = curl_easy_perform(curl.get());
    // Stays 0 when no response arrived.
    long status = 0;
    curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &status);
    if (rc != CURLE_OK || status != 200) {
        // The reason only: the address carries the token and the secret.
        logRiga(std::string("facebook token check failed: ") +
                (rc != CURLE_OK ? curl_easy_strerror(rc) : "status " + std::to_string(status)));
        return false;
    }
    return answerAccepts(body, appId_, facebookId);
}

}  // namespace tizzo::server
