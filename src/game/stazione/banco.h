#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/stazione/stato_partita.h"
#include "platform/handle.h"
#include "platform/scene.h"
#include "platform/services.h"
#include "shell/ctrans.h"

namespace tizzo {

class App;

// The pictures `prefisso0001.png` to `prefisso` + `quante` of a frame animation.
std::vector<std::string> serieImmagini(const std::string& prefisso, int quante);

enum class ModoGioco { Classico, GrillMix, Sfidante, Sfidato };

inline const std::string kAnimGroupGame = "animGroupGame";
inline const std::string kAnimGroupMove = "animGroupMove";
inline const std::string kAnimGroupMoveConf = "animGroupMoveConf";

// What the page and every part of the station work with: the app, the page's group and
// scope, the state of the game they share, and the few helpers they all use. The page
// owns it; each part keeps a reference.
class Banco {
public:
    Banco(App& app, Group& gruppo, Scope& scope) : app(app), gruppo(gruppo), scope(scope) {}
    Banco(const Banco&) = delete;
    Banco& operator=(const Banco&) = delete;

    App& app;
    Group& gruppo;
    Scope& scope;
    ModoGioco modo = ModoGioco::Classico;
    StatoPartita partita;
    // This game's own random streams, seeded at its start: the orders, and the voice lines'
    // variants apart, so a voice drawn more or less often never moves the orders.
    Random ordini;
    Random voci;

    // The choice menu's items take a pick; the menu closed.
    void clickTendinaAbilitato_fc() { partita.tendinaCliccabile = true; }
    void tendinaSpenta() { partita.tendinaAperta = false; }

    bool grillMix() const { return modo == ModoGioco::GrillMix; }
    bool inSfida() const { return modo == ModoGioco::Sfidante || modo == ModoGioco::Sfidato; }
    // The grill, plates, taps and bottom buttons ignore touches during a pause, while an
    // order changes and while a menu is open.
    bool chiuso() const;

    TweenPtr anima(const std::shared_ptr<DisplayObject>& o,
                   std::vector<std::pair<std::string, double>> props, double time, double delay = 0,
                   Easing e = easing::linear, const std::string& group = kAnimGroupGame,
                   std::function<void()> fine = {});
    // Slides `o` (if any) to `x` in 500 ms from `delay` on; `rimuovi`: it goes once there.
    void via(const std::shared_ptr<DisplayObject>& o, double x, double delay, bool rimuovi);
    // A one-shot timer owned by the page.
    void dopo(double ms, std::function<void()> fn);
    void suono(const std::string& slot, double delay = 0, int channel = 0, int loops = 0);
    void suono(int slot, double delay = 0, int channel = 0, int loops = 0) {
        suono(std::to_string(slot), delay, channel, loops);
    }
    // A voice line: the slot in variant 1 or 2 at random ("22_1").
    std::string voce(int slot);
    // A picture on top of the page's group: qv_util::inserisciImg with the kit's app and
    // group, which every picture of the station is put into.
    std::shared_ptr<Image> immagine(const std::string& path, double x, double y,
                                    const std::string& name);
    // Opens a choice menu: its bar and items come to the front, the bar unfolds along
    // `piega` ("xScale" or "yScale") and the items slide one after the other to `aperto`
    // along `asse`; they take a pick once the last has arrived.
    void apriTendina(const std::shared_ptr<Image>& barra, const std::shared_ptr<Group>& oggetti,
                     const std::vector<std::shared_ptr<Group>>& elementi, const std::string& piega,
                     const std::string& asse, double aperto);
    // The drag listener of a closing menu goes once this event is over: the background must
    // still see the release that closed the menu (it ends the drag).
    void rilasciaDopo(Handle& trascina);
    // Puts `nuovo` where `vecchio` lies in the stack (on top when there is none).
    void sostituisci(std::shared_ptr<Group>& vecchio, const std::shared_ptr<Group>& nuovo);

    // Ended when the game is gone: the callbacks it guards (tween ends, the help
    // carousel's hook) do nothing from then on.
    Liveness vita;
};

}  // namespace tizzo
