#include <optional>
#include <string>
#include <utility>

#include "game/gioco.h"
#include "shell/app.h"

namespace tizzo {

namespace {

// SplitMix64: the voice stream's seed from the game's, so one seed makes the whole game.
std::uint64_t mescola(std::uint64_t x) {
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

replay::Mode modoRegistro(ModoGioco m) {
    switch (m) {
        case ModoGioco::Sfidante:
            return replay::Mode::ChallengeMade;
        case ModoGioco::Sfidato:
            return replay::Mode::ChallengeTaken;
        default:
            return replay::Mode::Classic;
    }
}

}  // namespace

void Gioco::avviaRegistro() {
    auto& st = banco_.app.stato;
    auto& rp = banco_.app.replay;
    replay::Log& h = registro_->header();
    h.mode = modoRegistro(banco_.modo);
    h.level = st.livello;
    h.grillMix = grillMix();
    h.duration = banco_.partita.orologio;
    std::uint64_t seme = 0;
    ++rp.gamesStarted;
    rp.lastSeedIssued = false;
    // An issued seed is for the one game that starts next, whatever its mode.
    const std::optional<std::uint64_t> rilasciato = std::exchange(rp.issuedSeed, std::nullopt);
    if (h.mode == replay::Mode::ChallengeTaken) {
        // The orders come from the text; its hash names the game and seeds the voices.
        h.challengeHash = replay::challengeTextHash(st.sfida_stringa);
        for (int i = 0; i < 8; ++i) seme = seme << 8 | h.challengeHash[static_cast<std::size_t>(i)];
    } else if (rilasciato) {
        // The service's seed, once: a player cannot pick the orders by trying seeds. The app
        // asks for one before a classic game; a replay hands the log's in for either mode.
        seme = *rilasciato;
        rp.lastSeedIssued = true;
    } else {
        seme = banco_.app.platform.random.next();
    }
    if (h.mode != replay::Mode::ChallengeTaken) h.seed = seme;
    banco_.ordini.seed(seme);
    banco_.voci.seed(mescola(seme));
}

void Gioco::annotaServito(int punti) {
    if (!registro_) return;
    std::string riga = std::to_string(ordiniServiti_.size() + 1);
    riga += ':';
    riga += recordSfida(combinazione_);
    riga += ':';
    riga += std::to_string(punti);
    ordiniServiti_.push_back(std::move(riga));
}

void Gioco::chiudiRegistro() {
    auto& rp = banco_.app.replay;
    rp.lastLog.clear();
    rp.lastLogSent = false;
    rp.lastOrders = ordiniServiti_;
    ++rp.gamesEnded;
    if (!registro_) return;
    registro_->finish();
    rp.lastLog = registro_->encoded();
    rp.lastMode = registro_->log().mode;
}

}  // namespace tizzo
