#pragma once

#include <functional>
#include <string>

#include "platform/handle.h"

namespace tizzo {

// Where the body of a GET goes.
enum class HttpSink {
    Memory,         // kept in HttpResult::body
    DocumentsFile,  // written to a named file of the documents folder
    TempFile,       // written to a named file of the temporary folder (remote pictures)
};

struct HttpRequest {
    enum class Method { Get, Post };
    Method method = Method::Get;
    std::string url;
    std::string body;  // POST only
    // POST only; empty for an encoded form (application/x-www-form-urlencoded).
    std::string contentType;
    HttpSink sink = HttpSink::Memory;
    std::string fileName;  // for the file sinks: a bare name inside its folder
};

struct HttpResult {
    // False when no HTTP answer came back (no network, refused, timed out, file not written).
    bool transportOk = false;
    int status = 0;
    // The answer's body, also for the file sinks (so a handler reads its own call's answer).
    std::string body;
    std::string error;  // a short reason when transportOk is false, for the log
};

// HTTP as the app sees it. Completions arrive on the event thread as ordinary events, never
// inside send(). Dropping the handle drops the answer: the callback is never called after.
class Http {
public:
    virtual ~Http() = default;
    [[nodiscard]] virtual Handle send(HttpRequest request,
                                      std::function<void(const HttpResult&)> done) = 0;
};

}  // namespace tizzo
