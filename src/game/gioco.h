#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/biglietti.h"
#include "game/carosello.h"
#include "game/gioco_regole.h"
#include "game/gioco_stato.h"
#include "game/oggetti_in_vista.h"
#include "game/stazione/banco.h"
#include "game/stazione/griglia.h"
#include "game/stazione/orologio.h"
#include "game/stazione/pausa.h"
#include "game/stazione/spine.h"
#include "platform/event_loop.h"
#include "platform/handle.h"
#include "platform/scene.h"
#include "rules/ordini.h"
#include "rules/sfida_config.h"
#include "shell/ctrans.h"

namespace tizzo {

class App;

// One game at the grill station, from creaPage to destroyAll. A fresh object is made for
// every build of the page, so nothing of one game reaches the next.
//
// The class is defined by concern across several files: gioco_page.cpp (start and tear
// down), gioco_schermo.cpp (the pictures), gioco_orologio.cpp (clock, flashes, idle),
// gioco_ordine.cpp (the arrival of an order), gioco_giudizio.cpp (judging, scoring, end),
// griglia_*.cpp (the grill), servizio.cpp (the serve button), gioco_aiuti.cpp (tweens,
// timers, sounds), contorni_*.cpp and aggiunte.cpp (plates, sides, toppings), spine.cpp
// (taps and glasses), cestino.cpp (the bin) and pausa.cpp (the pause pop-up). The page's
// own operations are public, so tests and the driver can run them as a
// touch would.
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
    std::size_t pezziTagliere() const { return griglia_.pezziTagliere().size(); }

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

    // The grill, as a touch on it would.
    void chiudiTendina1() { griglia_.chiudiTendina1(); }
    void creaPiatto(int id) { griglia_.creaPiatto(id); }
    // The tickets follow the grill-mix steps (`done`: the dish is whole).
    void changeTextGrillMix(bool done);

    // Serving.
    void servi();

    // What the pause stops and restarts: the clock tick and the idle timer.
    void sospendiOrologi() { orologio_.sospendi(); }
    void riprendiOrologi() { orologio_.riprendi(); }

    void resetVariabiliOggettiDaServire();

private:
    // Start.
    void impostaModo();
    bool leggiSfida();
    void rifiutaSfida();
    void creaSchermo();
    void creaTasti();
    void creaCartelli();
    void installaTasto4();
    // A bottom-bar button: ignored while paused, changing order or with a menu open; the
    // press animation at the first contact, the action on release.
    void tastoBarra(int n, std::function<void()> azione);

    // The order cycle.
    void prendiOrdine();
    void faiEntrare();
    void sgomberaPostazione();
    void giudicaEPunteggia();

    // Sides and toppings.
    // The plates and the side carousel (contorni_piatti.cpp, contorni_carosello.cpp) and the
    // topping ring (aggiunte.cpp).
public:
    void apriTendina2();
    void chiudiTendina2(int id);
    void onEnterMenu2();
    // Puts side `id` on the plate piattoScelto.
    void creaContorno(int id);
    // Takes the sides off both plates (the bin); a side picked but not laid yet is dropped.
    void rimuoviContorni();
    void appareScelta3(int piatto, int contorno);
    void scompareScelta3();
    void setDoveAppareScelta3(int piatto);
    // The ring is laid out: its bubbles take touches from now on.
    void fineCreazioneAggiunte();
    // Records the toppings whose bubbles are on (`stati[k]` for topping k + 1).
    void settaAggiunte(int piatto, const std::array<bool, 4>& stati);
    bool bolleAbilitate() const { return bolleAbilitate_; }

private:
    std::shared_ptr<Group> creaElementoScelta2(int posizione, int id, bool offerto);
    std::shared_ptr<FrameAnim> creaElementoSceltaBox3(int k);
    std::shared_ptr<FrameAnim> creaElementoScelta3(int k);
    void installaPiatto(int piatto);
    std::shared_ptr<Group>& gruppoContorno(int piatto);

    std::shared_ptr<Image> scelta2bar_;
    std::shared_ptr<Group> oggettiBar2_;
    std::vector<std::shared_ptr<Group>> elementi2_;
    Carosello moto2_;
    Handle menu2Frame_;
    Handle menu2Trascina_;
    std::array<Handle, 2> piattoTocco_;
    TimerHandle contornoRitardato_;
    TimerHandle scelta3Ritardata_;
    std::shared_ptr<Image> scelta3bar_;
    std::shared_ptr<Group> anello3_;
    std::array<std::shared_ptr<FrameAnim>, 5> bolle_;
    std::array<std::shared_ptr<FrameAnim>, 5> figure3_;
    bool bolleAbilitate_ = false;
    int piattoAggiunte_ = 2;

    // Built at the start and at each order: plates and side carousel (contorni_*.cpp),
    // topping ring (aggiunte.cpp), pause pop-up (pausa.cpp), bin (cestino.cpp), taps
    // (spine.cpp).
    void creaTendina2();
    void creaTendina3();
    void installaTasto1();
    void installaTasto2();
    void abilitaPiatti();
    void disabilitaPiatti();

    // Taps, bin and pause.
    // The taps and glasses (spine.cpp), the bin (cestino.cpp) and the pause pop-up with the
    // help over it (pausa.cpp).
public:
    // The bin: throws away everything prepared for the order; the order stays.
    void reset();
    bool popPausaAperto() const { return pausa_.aperto(); }

private:
    void rimettiDavanti();
    // What the pause stops and starts again; leaving the game from the pause.
    void fermaPerPausa();
    void riprendiDopoPausa();
    void abbandona();
    // The prepared order as the judge reads it.
    OggettiDaServire oggettiDaServire() const;

    Banco banco_;
    std::optional<ConfigSfida> configSfida_;
    Combinazione combinazione_;
    ParametriLivello parametri_;
    bool rifiutata_ = false;
    Preparazione oggetti_;

    // The parts of the station, which the page wires together.
    Orologio orologio_;
    PopPausa pausa_;
    Spine spine_;
    Griglia griglia_;
    Biglietti biglietti_;

    // Screen.
    std::shared_ptr<Image> sfondoGioco_;
    std::array<std::shared_ptr<Image>, 2> piatti_;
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

    // Declared last: it refers to the members above.
    OggettiInVista vista_;
};

}  // namespace tizzo
