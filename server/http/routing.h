#pragma once

#include <boost/beast/http/verb.hpp>
#include <string_view>

#include "http/endpoint.h"

namespace tizzo::server {

// What a parsed request asks for, read off its method, target and body alone (no socket, no
// database): the endpoint serving its path and the request its handler gets, all but the
// peer's address, which the connection adds.
struct Route {
    enum class Outcome {
        Unknown,  // no endpoint serves the path: a plain 404
        Refused,  // a method the endpoint does not take, or a malformed form: its negative answer
        Ready,    // `request` goes to the endpoint's handler
    };
    Outcome outcome = Outcome::Unknown;
    const Endpoint* endpoint = nullptr;  // null only when Unknown
    Richiesta request;
};

// The query string and, for a POST, the body are read as one form (a POST body whatever its
// content type: the client sets none); an endpoint that takes a raw body gets it as it came.
Route route(boost::beast::http::verb method, std::string_view target, std::string_view body);

}  // namespace tizzo::server
