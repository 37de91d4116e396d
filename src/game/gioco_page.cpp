/*
 * Starts and ends one game for its page. PaginaGioco owns a Gioco from build to teardown, and the
 * Gioco constructor joins the parts of the station through callbacks and the shared banco_.
 * creaPage then fixes the mode, resets score and match state, derives level, target and clock,
 * opens the log, draws the screen and schedules the first order. A challenge that cannot be played
 * turns off early into a background, an alert and the way home. destroyAll stops sounds, parts and
 * timers before it ends the callbacks and tweens.
 */
#include "game/gioco_page.h"

#include "shell/app.h"
#include "shell/canali_audio.h"
#include "shell/qv_util.h"

namespace tizzo {

namespace {

constexpr double kDissolvenzaMusica = 1000;
// In whole seconds, as the match clock counts: 120 gives a classic game of two minutes.
constexpr int kDurataClassica = 120;

}  // namespace

PaginaGioco::PaginaGioco(App& app) : Pagina(app) {}

PaginaGioco::~PaginaGioco() = default;

void PaginaGioco::build() {
    gioco_ = std::make_unique<Gioco>(app_, *gruppo_, scope_);
    gioco_->creaPage();
}

// A teardown without a build finds gioco_ null and does nothing. destroyAll runs while the object
// is still whole; only then is it freed.
void PaginaGioco::teardown() {
    if (!gioco_) return;
    gioco_->destroyAll();
    gioco_.reset();
}

std::unique_ptr<Pagina> creaPaginaGioco(App& app) {
    return std::make_unique<PaginaGioco>(app);
}

// The callbacks keep this, and vista_ refers straight into griglia_, piatti_ and spine_. A copied
// or moved Gioco would still point at the old object, and the three parts must live as long as the
// view.
Gioco::Gioco(App& app, Group& gruppo, Scope& scope)
    : banco_(app, gruppo, scope),
      orologio_(banco_, [this] { finePartitia(); }),
      pausa_(banco_, {[this] { fermaPerPausa(); }, [this] { riprendiDopoPausa(); },
                      [this] { abbandona(); }}),
      spine_(banco_, [this] { rimettiDavanti(); }),
      griglia_(banco_, combinazione_, [this](bool fatto) { changeTextGrillMix(fatto); }),
      piatti_(banco_),
      biglietti_(app),
      vista_{griglia_.carneScelta(),    griglia_.carneOggetto(),   griglia_.carnePosata(),
             griglia_.cotturaFinita(),  griglia_.inCottura(),      griglia_.cotturaGiusta(),
             griglia_.cottureMixOk(),   griglia_.tagliErrati(),    piatti_.contornoPiatto1(),
             piatti_.contornoPiatto2(), piatti_.gruppoContorno1(), piatti_.gruppoContorno2(),
             piatti_.aggiunteScelte(),  spine_.versamenti(),       spine_.versando()} {}

Gioco::~Gioco() = default;

// Paired with riprendiDopoPausa: whatever is suspended here has to be resumed there, or it stays
// stopped once the pause ends.
void Gioco::fermaPerPausa() {
    orologio_.sospendi();
    griglia_.sospendi();
}

void Gioco::riprendiDopoPausa() {
    orologio_.riprendi();
    griglia_.riprendi();
}

void Gioco::impostaModo() {
    const auto& st = banco_.app.stato;
    // A challenge is never a grill-mix game, whatever the flag says.
    if (st.inSfida)
        banco_.modo = st.sfidante ? ModoGioco::Sfidante : ModoGioco::Sfidato;
    else
        banco_.modo = st.grillMix ? ModoGioco::GrillMix : ModoGioco::Classico;
}

// True promises a parsed text with at least one order, so creaPage reads configSfida_ later
// without testing it again. On false the refusal has already been shown and the caller only has to
// return.
bool Gioco::leggiSfida() {
    configSfida_ = leggiStringaSfida(banco_.app.stato.sfida_stringa);
    if (configSfida_ && !configSfida_->ordini.empty()) return true;
    rifiutaSfida();
    return false;
}

void Gioco::rifiutaSfida() {
    // Nothing of the game starts: no music, no clock, no order. The player is told and
    // taken home.
    rifiutata_ = true;
    // creaPage opened the log before the checks, so it is dropped here. The parsed text goes too,
    // since it may have been read and still hold no orders.
    registro_.reset();
    configSfida_.reset();
    const auto& st = banco_.app.stato;
    sfondoGioco_ =
        banco_.immagine("image/gioco/gioco_sfondo.png", st.middleX, st.middleY, "sfondoGioco");
    // The player may answer the alert when this game is already gone, so the callback holds the
    // App and not this.
    App& app = banco_.app;
    banco_.app.platform.alerts.show("Sfida non disponibile",
                                    "Questa sfida non si può giocare: i suoi dati non sono validi.",
                                    {"OK"}, [&app](int) { app.pages.cambioSchermata("home"); });
}

void Gioco::creaPage() {
    auto& st = banco_.app.stato;
    // The log starts with the page, before anything of the game is made.
    registro_ = std::make_unique<InputRecorder>(banco_.app.loop, banco_.app.stage);
    impostaModo();
    // A text that cannot be played is refused before anything of the game starts.
    if (banco_.modo == ModoGioco::Sfidato && !leggiSfida()) return;
    // The challenger's choices must make a text the other side can read back.
    if (banco_.modo == ModoGioco::Sfidante &&
        !(livelloSfidaValido(st.sfida_livello) && tempoSfidaOfferto(st.sfida_tempo))) {
        rifiutaSfida();
        return;
    }

    st.paginaAperta = "gioco";
    // Has to come before the mode switch, which reads user_livello for classic and grill-mix
    // games: a player who is not logged in plays level 5.
    if (!st.loggato) st.user_livello = 5;

    banco_.app.sounds.playAudioReal(st.musicaSound1, kCanaleMusica, -1);
    st.backgroundMusic1Channel = kCanaleMusica;
    // Silenced first, so that the fade climbs from 0 to full volume.
    banco_.app.sounds.setVolume(kCanaleMusica, 0);
    banco_.app.sounds.fade(kCanaleMusica, 1, kDissolvenzaMusica);

    st.punteggio = 0;
    st.clienti_serviti = 0;
    // A fresh StatoPartita wipes every field, so it must come before the record count, target and
    // clock are written below. It also leaves bloccoCambio true.
    banco_.partita = StatoPartita{};

    switch (banco_.modo) {
        case ModoGioco::Sfidante:
            st.livello = st.sfida_livello;
            banco_.partita.nRecordSfida = 1000;
            break;
        case ModoGioco::Sfidato:
            st.livello = configSfida_->livello;
            banco_.partita.nRecordSfida = static_cast<int>(configSfida_->ordini.size());
            break;
        default:
            st.livello = st.user_livello;
            break;
    }

    st.stepCotturaGrillMix = 0;
    parametri_ = setLivelli(st.livello, grillMix());
    banco_.partita.clientiObiettivo = parametri_.clientiObiettivo;
    st.clienti_livello = parametri_.clientiObiettivo;

    orologio_.avviaInattivita();

    // Grill mix starts at 0 because its clock shows elapsed seconds; the other modes start from
    // the seconds left.
    switch (banco_.modo) {
        case ModoGioco::Sfidante:
            banco_.partita.orologio = st.sfida_tempo;
            break;
        case ModoGioco::Sfidato:
            banco_.partita.orologio = configSfida_->tempo;
            break;
        case ModoGioco::GrillMix:
            banco_.partita.orologio = 0;
            break;
        case ModoGioco::Classico:
            banco_.partita.orologio = kDurataClassica;
            break;
    }

    // Only the challenger opens a new text here. The challenged player's text must stay as
    // received, because avviaRegistro hashes it to seed the game.
    if (banco_.modo == ModoGioco::Sfidante)
        st.sfida_stringa = inizioStringaSfida(st.sfida_livello, st.sfida_tempo);

    // The log header copies level and clock, so both must be final by now, and the seeds must be
    // set before the first order is drawn. creaSchermo needs parametri_ for the menus.
    avviaRegistro();
    creaSchermo();

    orologio_.aggiornaTempoText(banco_.partita.orologio);
    aggiornaOrdineText(1, banco_.partita.clientiObiettivo);

    pausa_.installaEnterPausa();

    prossimoOrdine_ = banco_.app.loop.after(1000, [this] { entraOrdine(); });
}

void Gioco::destroyAll() {
    banco_.app.sounds.stopAudio(kCanaleSfrigolio);
    banco_.app.sounds.stopAudio(kCanaleSpina);
    banco_.app.sounds.stopAudio(kCanaleMusica);
    griglia_.smonta();

    orologio_.smonta();
    // If the page closes before the first order has entered, entraOrdine would otherwise still be
    // pending on a game being taken apart.
    prossimoOrdine_.cancel();
    serviRitardato_.cancel();
    esploGuardia_.reset();

    // Callbacks of tweens still running find the game gone; its own group stops at once.
    banco_.vita.end();
    banco_.app.ctrans.cancelGroup(kAnimGroupGame);
}

}  // namespace tizzo
