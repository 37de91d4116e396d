/*
 * Checks the app at each frame and, when a further game has ended, writes its input log and claim
 * to two files.
 */
#include "desktop/replay_save.h"

#include <fstream>
#include <memory>

#include "shell/app.h"

namespace tizzo {

Handle saveReplays(App& app, const std::filesystem::path& prefix) {
    // Starting from the current count leaves out games that ended before this call.
    auto saved = std::make_shared<std::uint64_t>(app.replay.gamesEnded);
    return app.loop.onFrame([&app, prefix, saved](double) {
        const auto& rp = app.replay;
        // While the page is still "gioco" the count stays unsaved, so a later frame tries again.
        if (rp.gamesEnded == *saved || app.pages.paginaCorrente() == "gioco") return;
        *saved = rp.gamesEnded;
        std::ofstream log(prefix.string() + ".log", std::ios::binary | std::ios::trunc);
        log.write(reinterpret_cast<const char*>(rp.lastLog.data()),
                  static_cast<std::streamsize>(rp.lastLog.size()));
        std::ofstream claim(prefix.string() + ".claim", std::ios::trunc);
        claim << "score=" << app.stato.punteggio << '\n';
        for (const auto& o : rp.lastOrders) claim << "order=" << o << '\n';
    });
}

}  // namespace tizzo
