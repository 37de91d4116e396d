#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/oggetti_in_vista.h"
#include "game/regole/gioco_regole.h"
#include "game/replay/input_recorder.h"
#include "game/stazione/banco.h"
#include "game/stazione/biglietti.h"
#include "game/stazione/griglia.h"
#include "game/stazione/orologio.h"
#include "game/stazione/pausa.h"
#include "game/stazione/piatti.h"
#include "game/stazione/spine.h"
#include "game/stazione/stato_partita.h"
#include "platform/event_loop.h"
#include "platform/handle.h"
#include "platform/scene.h"
#include "rules/ordini.h"
#include "rules/sfida_config.h"

namespace tizzo {

class App;

// One game at the grill station, from creaPage to destroyAll. A fresh object is made for
// every build of the page, so nothing of one game reaches the next.
//
// The page coordinates the parts of the station (game/stazione/: the clock, the pause
// pop-up, the taps, the grill, the plates; the tickets): it sets the mode, builds the
// pictures in their stacking order, runs the order cycle (gioco_ordine.cpp), judges and
// scores (gioco_giudizio.cpp), serves (servizio.cpp) and empties the station into the bin
// (cestino.cpp). Its own operations are public, so tests and the driver can run them as
// a touch would.
class Gioco {
public:
    Gioco(App& app, Group& gruppo, Scope& scope);
    ~Gioco();
    Gioco(const Gioco&) = delete;
    Gioco& operator=(const Gioco&) = delete;

    void creaPage();
    void destroyAll();

    // Read-only views, for tests and the driver.
    const StatoPartita& partita() const { return banco_.partita; }
    const OggettiInVista& oggetti() const { return vista_; }
    const Combinazione& combinazione() const { return combinazione_; }
    const ParametriLivello& parametri() const { return parametri_; }
    ModoGioco modo() const { return banco_.modo; }
    bool grillMix() const { return banco_.grillMix(); }
    bool inSfida() const { return banco_.inSfida(); }
    int frameCottura() const { return griglia_.frameCottura(); }
    bool finita() const { return banco_.partita.finita; }
    // The challenged player's text could not be played; the page only shows the alert.
    bool rifiutata() const { return rifiutata_; }
    // This game's inputs so far, and its served orders ("N:RECORD:POINTS"), for the replay.
    const InputRecorder* registro() const { return registro_.get(); }
    const std::vector<std::string>& ordiniServiti() const { return ordiniServiti_; }
    std::size_t pezziTagliere() const { return griglia_.pezziTagliere().size(); }
    bool bolleAbilitate() const { return piatti_.bolleAbilitate(); }
    bool popPausaAperto() const { return pausa_.aperto(); }

    // The order cycle.
    void entraOrdine();
    void serviOrdine();
    double controllaOrdine() const;
    Giudizio giudizioOrdine() const;
    void creaPunteggioAnim(int punti);
    void creaFeedBackAnim(int frame);
    void finePartitia();
    void aggiornaOrdineText(int n, int obiettivo);
    void animIntro(int n, int obiettivo);
    // The tickets follow the grill-mix steps (`done`: the dish is whole).
    void changeTextGrillMix(bool done);
    // Clears what the player prepared, for a new order or the bin.
    void resetVariabiliOggettiDaServire();

    // The serve button, once the cut picked is laid.
    void servi();
    // The bin: throws away everything prepared for the order; the order stays.
    void reset();

    // The grill and the plates, as a touch on them would.
    void chiudiTendina1() { griglia_.chiudiTendina1(); }
    void creaPiatto(int id) { griglia_.creaPiatto(id); }
    void creaContorno(int id) { piatti_.creaContorno(id); }
    void rimuoviContorni() { piatti_.rimuoviContorni(); }

    // What the pause stops and restarts: the clock tick and the idle timer.
    void sospendiOrologi() { orologio_.sospendi(); }
    void riprendiOrologi() { orologio_.riprendi(); }

private:
    // Start.
    void impostaModo();
    // Seeds the game's streams and fills in the log's header.
    void avviaRegistro();
    // The game's end: the log and the served orders go to the app for the service's check.
    void chiudiRegistro();
    void annotaServito(int punti);
    bool leggiSfida();
    void rifiutaSfida();
    void creaSchermo();
    void creaTasti();
    void creaCartelli();
    void installaTasto1();
    void installaTasto2();
    void installaTasto4();
    // A bottom-bar button: ignored while paused, changing order or with a menu open; the
    // press animation at the first contact, the action on release.
    void tastoBarra(int n, std::function<void()> azione);

    // The order cycle.
    void prendiOrdine();
    void faiEntrare();
    void sgomberaPostazione();
    void giudicaEPunteggia();
    // The prepared order as the judge reads it.
    OggettiDaServire oggettiDaServire() const;
    void rimettiDavanti();

    // What the pause stops and starts again; leaving the game from the pause.
    void fermaPerPausa();
    void riprendiDopoPausa();
    void abbandona();

    Banco banco_;
    std::optional<ConfigSfida> configSfida_;
    Combinazione combinazione_;
    ParametriLivello parametri_;
    bool rifiutata_ = false;
    std::unique_ptr<InputRecorder> registro_;
    std::vector<std::string> ordiniServiti_;

    // The parts of the station, which the page wires together.
    Orologio orologio_;
    PopPausa pausa_;
    Spine spine_;
    Griglia griglia_;
    Piatti piatti_;
    Biglietti biglietti_;

    // The page's own pictures: background, banners, buttons, score and judgement.
    std::shared_ptr<Image> sfondoGioco_;
    std::shared_ptr<Image> nessunContorno_;
    std::array<std::shared_ptr<Image>, 4> tasti_;
    std::shared_ptr<FrameAnim> explo_;
    std::shared_ptr<Group> bannerOrdine_;
    std::shared_ptr<Group> bannerContatore_;
    std::shared_ptr<Image> bannerBadge_;
    std::shared_ptr<Image> puntonePiccolo_;
    std::shared_ptr<Group> contatoreOrdine_;
    std::shared_ptr<Group> punteggioFloat_;
    std::shared_ptr<FrameAnim> feedbackOgg_;

    // Timers a later event stops or replaces.
    TimerHandle prossimoOrdine_;
    TimerHandle serviRitardato_;
    Handle esploGuardia_;

    // Declared last: it refers to the parts above.
    OggettiInVista vista_;
};

}  // namespace tizzo
