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
#include "game/ordini.h"
#include "game/sfida_config.h"
#include "platform/event_loop.h"
#include "platform/handle.h"
#include "platform/scene.h"
#include "shell/ctrans.h"

namespace tizzo {

class App;

enum class ModoGioco { Classico, GrillMix, Sfidante, Sfidato };

inline const std::string kAnimGroupGame = "animGroupGame";
inline const std::string kAnimGroupMove = "animGroupMove";
inline const std::string kAnimGroupMoveConf = "animGroupMoveConf";

// One game at the grill station, from creaPage to destroyAll. A fresh object is made for
// every build of the page, so nothing of one game reaches the next.
//
// The class is defined by concern across several files: gioco_page.cpp (start and tear
// down), gioco_schermo.cpp (the pictures), gioco_orologio.cpp (clock, flashes, idle),
// gioco_ordine.cpp (the arrival of an order), gioco_giudizio.cpp (judging, scoring, end),
// griglia_*.cpp (the grill), servizio.cpp (the serve button), gioco_aiuti.cpp (tweens,
// timers, sounds) and gioco_estensioni.cpp (the plates, taps, bin and pause, still to
// come). The page's own operations are public, so tests and the driver can run them as a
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
    const StatoPartita& partita() const { return partita_; }
    const OggettiDaServire& oggetti() const { return oggetti_; }
    const Combinazione& combinazione() const { return combinazione_; }
    const ParametriLivello& parametri() const { return parametri_; }
    ModoGioco modo() const { return modo_; }
    bool grillMix() const { return modo_ == ModoGioco::GrillMix; }
    bool inSfida() const { return modo_ == ModoGioco::Sfidante || modo_ == ModoGioco::Sfidato; }
    int frameCottura() const { return frameCottura_; }
    bool finita() const { return finita_; }
    // The challenged player's text could not be played; the page only shows the alert.
    bool rifiutata() const { return rifiutata_; }
    std::size_t pezziTagliere() const { return pezziTagliere_.size(); }

    // The order cycle.
    void entraOrdine();
    void serviOrdine();
    double controllaOrdine() const;
    Giudizio giudizioOrdine() const;
    void creaPunteggioAnim(int punti);
    void creaFeedBackAnim(int frame);
    void finePartitia();

    // Clock and idle reminders.
    void aggiornaTempoText(int secondi);
    void calaTempo();
    void lampeggioFinale();
    void controllaAzione();
    void aggiornaOrdineText(int n, int obiettivo);
    void animIntro(int n, int obiettivo);

    // The grill.
    void apriTendina1();
    void chiudiTendina1();
    void onEnterMenu1();
    void creaPiatto(int id);
    void creaBistecca(int id);
    void posa();
    void onEnterCottura();
    void fineCottura();
    void creaPanino(int id);
    void creaCarneMix(int step, int frames);
    void esceTaglioErrato();
    void riattivaScleta1();
    void changeTextGrillMix(bool done);
    void clickTendinaAbilitato_fc() { partita_.tendinaCliccabile = true; }
    void tendinaSpenta() { partita_.tendinaAperta = false; }

    // Serving.
    void servi();

    // What the pause stops and restarts: the clock tick, the idle timer and the cooking.
    void sospendiOrologi();
    void riprendiOrologi();
    void sospendiCottura();
    void riprendiCottura();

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

    // The order cycle.
    void prendiOrdine();
    void faiEntrare();
    void sgomberaPostazione();
    void giudicaEPunteggia();
    void lasciaGriglia();
    std::string voce(int slot);

    // The grill.
    void creaTendina1();
    std::shared_ptr<Group> creaElementoScelta1(int posizione, int id, bool offerto);
    void abilitaFiamma();
    void disabilitaFiamma();
    void spegniStrumentiCottura();
    void esceVersoTagliere(const std::shared_ptr<DisplayObject>& pezzo, bool svanisce);

    // Extension points for the plates, taps, bin and pause (gioco_estensioni.cpp).
    void creaTendina2();
    void creaTendina3();
    void creaPopPausa();
    void installaEnterPausa();
    void installaTasto1();
    void installaTasto2();
    void abilitaPiatti();
    void disabilitaPiatti();
    void abilitaSpine();
    void disabilitaSpine();

    // Helpers.
    TweenPtr anima(const std::shared_ptr<DisplayObject>& o,
                   std::vector<std::pair<std::string, double>> props, double time, double delay = 0,
                   Easing e = easing::linear, const std::string& group = kAnimGroupGame,
                   std::function<void()> fine = {});
    // A one-shot timer owned by the page.
    void dopo(double ms, std::function<void()> fn);
    void suono(const std::string& slot, double delay = 0, int channel = 0, int loops = 0);
    void suono(int slot, double delay = 0, int channel = 0, int loops = 0) {
        suono(std::to_string(slot), delay, channel, loops);
    }
    std::shared_ptr<Image> immagine(const std::string& path, double x, double y,
                                    const std::string& name);
    // Puts `nuovo` where `vecchio` lies in the stack (on top when there is none).
    void sostituisci(std::shared_ptr<Group>& vecchio, const std::shared_ptr<Group>& nuovo);
    // Wraps a callback so it does nothing once this game is gone.
    std::function<void()> finche(std::function<void()> fn) const;

    App& app_;
    Group& gruppo_;
    Scope& scope_;
    std::shared_ptr<int> vita_ = std::make_shared<int>(0);

    ModoGioco modo_ = ModoGioco::Classico;
    std::optional<ConfigSfida> configSfida_;
    StatoPartita partita_;
    OggettiDaServire oggetti_;
    Combinazione combinazione_;
    ParametriLivello parametri_;
    Biglietti biglietti_;
    bool finita_ = false;
    bool rifiutata_ = false;

    // Screen.
    std::shared_ptr<Image> sfondoGioco_;
    std::shared_ptr<Rect> fiamma_;
    std::shared_ptr<Image> tagliere_;
    std::array<std::shared_ptr<Image>, 2> piatti_;
    std::shared_ptr<Image> nessunContorno_;
    std::shared_ptr<Image> taglioErrato_;
    std::shared_ptr<Image> barra_;
    std::shared_ptr<Image> cursore_;
    std::array<std::shared_ptr<Image>, 4> tasti_;
    std::array<std::shared_ptr<Image>, 3> spine_;
    std::shared_ptr<FrameAnim> fumo_;
    std::shared_ptr<FrameAnim> explo_;
    std::shared_ptr<Group> bannerOrdine_;
    std::shared_ptr<Group> bannerContatore_;
    std::shared_ptr<Image> bannerBadge_;
    std::shared_ptr<Image> puntonePiccolo_;
    std::shared_ptr<Group> contatoreOrdine_;
    std::shared_ptr<Group> orologioTesto_;
    std::shared_ptr<Group> punteggioFloat_;
    std::shared_ptr<FrameAnim> feedbackOgg_;

    // The meat carousel.
    std::shared_ptr<Image> scelta1bar_;
    std::shared_ptr<Group> oggettiBar1_;
    std::vector<std::shared_ptr<Group>> elementi1_;
    Carosello moto1_;
    Handle menu1Frame_;
    Handle menu1Trascina_;

    // The piece on the grill.
    int frameCottura_ = 0;
    std::shared_ptr<Image> pezzoCotto_;
    std::shared_ptr<Image> pezzoBruciato_;
    std::vector<std::shared_ptr<DisplayObject>> pezziTagliere_;
    Handle fiammaTocco_;
    Handle pezzoTocco_;
    Handle cottura_;
    // The sizzle starts 500 ms after the laying; a piece taken off sooner must not leave it
    // looping.
    Scope sfrigolio_;

    // Timers a later event stops or replaces.
    TimerHandle tick_;
    TimerHandle idle_;
    TimerHandle prossimoOrdine_;
    TimerHandle serviRitardato_;
    TimerHandle posaRitardata_;
    TimerHandle riattiva_;
    Handle esploGuardia_;
};

}  // namespace tizzo
