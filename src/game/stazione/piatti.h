#pragma once

#include <array>
#include <memory>
#include <vector>

#include "game/regole/gioco_regole.h"
#include "game/stazione/banco.h"
#include "game/stazione/carosello.h"
#include "platform/event_loop.h"
#include "platform/handle.h"

namespace tizzo {

// The two plates, the side carousel a plate opens, the sides laid on them, and the ring of
// toppings that sides 16 and 24 open (piatti_contorni.cpp, piatti_carosello.cpp,
// piatti_aggiunte.cpp).
class Piatti {
public:
    explicit Piatti(Banco& banco);

    // The plates lie low in the page's stack, the carousel and the ring high: the page
    // builds each where it belongs.
    void creaPiatti();
    // The side carousel of `contorni` (the level's sides; the others show their unlock
    // level), dragged on `sfondo`.
    void creaTendina2(const std::vector<int>& contorni, std::shared_ptr<DisplayObject> sfondo);
    void creaTendina3();

    // Each plate takes one touch per order, which opens the carousel.
    void abilita();
    void disabilita();

    // The side carousel.
    void apriTendina2();
    void chiudiTendina2(int id);
    void onEnterMenu2();
    // Puts side `id` on the plate piattoScelto.
    void creaContorno(int id);
    // Takes the sides off both plates (the bin); a side picked but not laid yet is dropped.
    void rimuoviContorni();

    // The topping ring.
    void appareScelta3(int piatto, int contorno);
    void scompareScelta3();
    void setDoveAppareScelta3(int piatto);
    // The ring is laid out: its bubbles take touches from now on.
    void fineCreazioneAggiunte();
    // Records the toppings whose bubbles are on (`stati[k]` for topping k + 1).
    void settaAggiunte(int piatto, const std::array<bool, 4>& stati);
    bool bolleAbilitate() const { return bolleAbilitate_; }

    // A new order: plate `piatto` slides in.
    void entra(int piatto);
    // Serving: plates and sides leave the screen; the sides go once out of sight.
    void sgombera();
    // Clears the sides and toppings recorded for a new order or the bin.
    void azzera();

    // The plates' share of the prepared order, as the judge reads it.
    void daServire(OggettiDaServire& d) const;

    const std::shared_ptr<Image>& piatto(int piatto) const { return piatti_[piatto - 1]; }
    const int& contornoPiatto1() const { return contornoPiatto1_; }
    const int& contornoPiatto2() const { return contornoPiatto2_; }
    const std::shared_ptr<Group>& gruppoContorno1() const { return gruppoContorno1_; }
    const std::shared_ptr<Group>& gruppoContorno2() const { return gruppoContorno2_; }
    const std::array<int, 4>& aggiunteScelte() const { return aggiunteScelte_; }

private:
    std::shared_ptr<Group> creaElementoScelta2(int posizione, int id, bool offerto);
    std::shared_ptr<FrameAnim> creaElementoSceltaBox3(int k);
    std::shared_ptr<FrameAnim> creaElementoScelta3(int k);
    void installaPiatto(int piatto);
    std::shared_ptr<Group>& gruppoContorno(int piatto);

    Banco& banco_;

    std::array<std::shared_ptr<Image>, 2> piatti_;
    std::array<Handle, 2> piattoTocco_;

    // The side carousel.
    std::shared_ptr<DisplayObject> sfondo_;
    std::shared_ptr<Image> scelta2bar_;
    std::shared_ptr<Group> oggettiBar2_;
    std::vector<std::shared_ptr<Group>> elementi2_;
    Carosello moto2_;
    Handle menu2Frame_;
    Handle menu2Trascina_;
    // A picked side lands 500 ms later, and its ring opens 500 ms after that.
    TimerHandle contornoRitardato_;
    TimerHandle scelta3Ritardata_;

    // The topping ring.
    std::shared_ptr<Image> scelta3bar_;
    std::shared_ptr<Group> anello3_;
    std::array<std::shared_ptr<FrameAnim>, 5> bolle_;
    std::array<std::shared_ptr<FrameAnim>, 5> figure3_;
    bool bolleAbilitate_ = false;
    int piattoAggiunte_ = 2;

    // What the plates hold for the order.
    int contornoPiatto1_ = 0;
    int contornoPiatto2_ = 0;
    std::shared_ptr<Group> gruppoContorno1_;
    std::shared_ptr<Group> gruppoContorno2_;
    // Slot k holds k when topping k was confirmed.
    std::array<int, 4> aggiunteScelte_{};
};

}  // namespace tizzo
