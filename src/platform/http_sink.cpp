/*
 * Turns a finished answer into a file: the request picks the folder, and the body is written to a
 * temporary neighbour that takes the real name in one rename.
 */
#include "platform/http_sink.h"

#include <fstream>

namespace tizzo {

bool storeHttpBody(const Files& files, const HttpRequest& request, const HttpResult& result) {
    if (request.sink == HttpSink::Memory || !result.transportOk || result.status < 200 ||
        result.status >= 300)
        return true;
    const auto path = request.sink == HttpSink::DocumentsFile
                          ? files.documentPath(request.fileName)
                          : files.temporaryPath(request.fileName);
    if (path.empty()) return false;
    auto tmp = path;
    // The neighbour shares the target's folder, because a rename cannot cross file systems.
    tmp += ".part";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(result.body.data(), static_cast<std::streamsize>(result.body.size()));
        if (!out.flush()) return false;
    }
    std::error_code ec;
    std::filesystem::rename(tmp, path, ec);
    if (ec) std::filesystem::remove(tmp, ec);
    return !ec;
}

}  // namespace tizzo
