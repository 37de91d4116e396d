// Any bytes as one HTTP request, read by the parser the service uses, then routed as the
// service routes it (no socket, no database): no crash, a path cut at the query, the endpoint
// the catalogue gives for it, a handler only for a method the endpoint takes, and the
// parameters of the query and the POST body read as one form (a raw body, as it came, to an
// endpoint that takes one).
#include <boost/asio/buffer.hpp>
#include <boost/beast/http.hpp>
#include <string>
#include <string_view>

#include "fuzz_input.h"
#include "http/routing.h"

using namespace tizzo;
namespace http = boost::beast::http;

namespace {

// The whole message, or nothing when the bytes are not one complete request. libFuzzer's
// inputs stay below the service's header and body limits.
bool parse(const std::string& bytes, http::request<http::string_body>& out) {
    http::request_parser<http::string_body> parser;
    parser.eager(true);
    boost::beast::error_code ec;
    std::string_view rest = bytes;
    while (!rest.empty() && !parser.is_done()) {
        const std::size_t used = parser.put(boost::asio::buffer(rest.data(), rest.size()), ec);
        if (ec || used == 0) break;
        rest.remove_prefix(used);
    }
    if (!parser.is_done() && ec != http::error::need_more && !ec) parser.put_eof(ec);
    if (!parser.is_done()) return false;
    out = parser.release();
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    http::request<http::string_body> req;
    if (!parse(fuzz::text(data, size), req)) return 0;
    const std::string_view target(req.target().data(), req.target().size());
    const auto r = server::route(req.method(), target, req.body());

    const std::string path(target.substr(0, target.find('?')));
    fuzz::require(r.request.percorso == path, "the path is the target up to its query");
    fuzz::require(r.request.post == (req.method() == http::verb::post), "POST as asked");
    fuzz::require(r.endpoint == server::trovaEndpoint(path), "the catalogue's endpoint");
    fuzz::require((r.outcome == server::Route::Outcome::Unknown) == (r.endpoint == nullptr),
                  "unknown exactly when no endpoint serves the path");
    if (r.outcome != server::Route::Outcome::Ready) return 0;

    const bool methodTaken = req.method() == http::verb::get || req.method() == http::verb::head ||
                             (req.method() == http::verb::post && r.endpoint->accettaPost);
    fuzz::require(methodTaken, "a handler only for a method its endpoint takes");
    server::Parametri expected;
    const auto q = target.find('?');
    bool ok = q == std::string_view::npos || expected.aggiungiForm(target.substr(q + 1));
    const bool raw = req.method() == http::verb::post && r.endpoint->corpoGrezzo;
    if (req.method() == http::verb::post && !raw) ok = ok && expected.aggiungiForm(req.body());
    fuzz::require(ok && expected.tutti() == r.request.parametri.tutti(),
                  "the query's pairs, then the POST body's");
    fuzz::require(r.request.corpo == (raw ? std::string(req.body()) : std::string()),
                  "a raw body as it came, to an endpoint that takes one only");
    return 0;
}
