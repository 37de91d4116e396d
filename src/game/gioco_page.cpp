#include "game/gioco_page.h"

#include "shell/app.h"
#include "shell/canali_audio.h"
#include "shell/qv_util.h"

namespace tizzo {

namespace {

constexpr double kDissolvenzaMusica = 1000;
constexpr int kDurataClassica = 120;

}  // namespace

PaginaGioco::PaginaGioco(App& app) : Pagina(app) {}

PaginaGioco::~PaginaGioco() = default;

void PaginaGioco::build() {
    gioco_ = std::make_unique<Gioco>(app_, *gruppo_, scope_);
    gioco_->creaPage();
}

void PaginaGioco::teardown() {
    if (!gioco_) return;
    gioco_->destroyAll();
    gioco_.reset();
}

std::unique_ptr<Pagina> creaPaginaGioco(App& app) {
    return std::make_unique<PaginaGioco>(app);
}

Gioco::Gioco(App& app, Group& gruppo, Scope& scope)
    : app_(app), gruppo_(gruppo), scope_(scope), biglietti_(app) {}

Gioco::~Gioco() = default;

void Gioco::impostaModo() {
    const auto& st = app_.stato;
    // A challenge is never a grill-mix game, whatever the flag says.
    if (st.inSfida)
        modo_ = st.sfidante ? ModoGioco::Sfidante : ModoGioco::Sfidato;
    else
        modo_ = st.grillMix ? ModoGioco::GrillMix : ModoGioco::Classico;
}

bool Gioco::leggiSfida() {
    configSfida_ = leggiStringaSfida(app_.stato.sfida_stringa);
    if (configSfida_ && !configSfida_->ordini.empty()) return true;
    rifiutaSfida();
    return false;
}

void Gioco::rifiutaSfida() {
    // Nothing of the game starts: no music, no clock, no order. The player is told and
    // taken home.
    rifiutata_ = true;
    configSfida_.reset();
    const auto& st = app_.stato;
    sfondoGioco_ = immagine("image/gioco/gioco_sfondo.png", st.middleX, st.middleY, "sfondoGioco");
    App& app = app_;
    app_.platform.alerts.show("Sfida non disponibile",
                              "Questa sfida non si può giocare: i suoi dati non sono validi.",
                              {"OK"}, [&app](int) { app.pages.cambioSchermata("home"); });
}

void Gioco::creaPage() {
    auto& st = app_.stato;
    impostaModo();
    // A text that cannot be played is refused before anything of the game starts.
    if (modo_ == ModoGioco::Sfidato && !leggiSfida()) return;
    // The challenger's choices must make a text the other side can read back.
    if (modo_ == ModoGioco::Sfidante &&
        !(livelloSfidaValido(st.sfida_livello) && tempoSfidaOfferto(st.sfida_tempo))) {
        rifiutaSfida();
        return;
    }

    // 1.
    st.paginaAperta = "gioco";
    if (!st.loggato) st.user_livello = 5;

    // 2.
    app_.sounds.playAudioReal(st.musicaSound1, kCanaleMusica, -1);
    st.backgroundMusic1Channel = kCanaleMusica;
    app_.sounds.setVolume(kCanaleMusica, 0);
    app_.sounds.fade(kCanaleMusica, 1, kDissolvenzaMusica);

    // 3.
    st.punteggio = 0;
    st.clienti_serviti = 0;
    partita_ = StatoPartita{};

    // 4.
    switch (modo_) {
        case ModoGioco::Sfidante:
            st.livello = st.sfida_livello;
            partita_.nRecordSfida = 1000;
            break;
        case ModoGioco::Sfidato:
            st.livello = configSfida_->livello;
            partita_.nRecordSfida = static_cast<int>(configSfida_->ordini.size());
            break;
        default:
            st.livello = st.user_livello;
            break;
    }

    // 5.
    st.stepCotturaGrillMix = 0;
    parametri_ = setLivelli(st.livello, grillMix());
    partita_.clientiObiettivo = parametri_.clientiObiettivo;
    st.clienti_livello = parametri_.clientiObiettivo;

    // 6.
    idle_ = app_.loop.after(1000, [this] { controllaAzione(); });

    // 7.
    switch (modo_) {
        case ModoGioco::Sfidante:
            partita_.orologio = st.sfida_tempo;
            break;
        case ModoGioco::Sfidato:
            partita_.orologio = configSfida_->tempo;
            break;
        case ModoGioco::GrillMix:
            partita_.orologio = 0;
            break;
        case ModoGioco::Classico:
            partita_.orologio = kDurataClassica;
            break;
    }

    // 8.
    if (modo_ == ModoGioco::Sfidante)
        st.sfida_stringa = inizioStringaSfida(st.sfida_livello, st.sfida_tempo);

    // 9.
    creaSchermo();

    // 10.
    aggiornaTempoText(partita_.orologio);
    aggiornaOrdineText(1, partita_.clientiObiettivo);

    // 11.
    installaEnterPausa();

    // 12.
    prossimoOrdine_ = app_.loop.after(1000, [this] { entraOrdine(); });
}

void Gioco::destroyAll() {
    app_.sounds.stopAudio(kCanaleSfrigolio);
    app_.sounds.stopAudio(kCanaleSpina);
    app_.sounds.stopAudio(kCanaleMusica);
    sfrigolio_.clear();

    tick_.pause();
    tick_.cancel();
    idle_.pause();
    idle_.cancel();
    prossimoOrdine_.cancel();
    serviRitardato_.cancel();
    posaRitardata_.cancel();
    riattiva_.cancel();

    menu1Frame_.reset();
    menu1Trascina_.reset();
    cottura_.reset();
    esploGuardia_.reset();
    fiammaTocco_.reset();
    pezzoTocco_.reset();

    // Callbacks of tweens still running find the game gone; its own group stops at once.
    vita_.reset();
    app_.ctrans.cancelGroup(kAnimGroupGame);
}

}  // namespace tizzo
