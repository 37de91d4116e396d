/*
 * Splits the target at its first '?', looks up the path, then fills the parameters; an unknown
 * path returns early with the default outcome.
 */
#include "http/routing.h"

#include <string>

namespace tizzo::server {

namespace http = boost::beast::http;

Route route(http::verb method, std::string_view target, std::string_view body) {
    Route out;
    const auto q = target.find('?');
    out.request.percorso = std::string(target.substr(0, q));
    out.request.post = method == http::verb::post;
    out.endpoint = trovaEndpoint(out.request.percorso);
    if (!out.endpoint) return out;
    // HEAD passes wherever GET does; PUT, say, is refused even where POST is accepted.
    const bool methodOk = method == http::verb::get || method == http::verb::head ||
                          (out.request.post && out.endpoint->accettaPost);
    bool formOk =
        q == std::string_view::npos || out.request.parametri.aggiungiForm(target.substr(q + 1));
    // The body is read only after the method and query have passed; a GET's body is ignored.
    if (formOk && out.request.post && methodOk) {
        if (out.endpoint->corpoGrezzo)
            out.request.corpo = std::string(body);
        else
            formOk = out.request.parametri.aggiungiForm(body);
    }
    out.outcome = methodOk && formOk ? Route::Outcome::Ready : Route::Outcome::Refused;
    return out;
}

}  // namespace tizzo::server
