#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "game/regole/gioco_regole.h"
#include "game/stazione/banco.h"
#include "game/stazione/carosello.h"
#include "platform/event_loop.h"
#include "platform/handle.h"
#include "rules/ordini.h"

namespace tizzo {

// The grill: the grill zone that opens the meat carousel, the piece cooking with its bar,
// cursor and smoke, the board the pieces leave for, and in grill mix the pieces on the
// board and the banner of a wrong cut. It reads the order it cooks for from the page.
class Griglia {
public:
    // `testoGrillMix` writes the grill-mix step on the tickets (`fatto`: the dish is whole).
    Griglia(Banco& banco, const Combinazione& combinazione,
            std::function<void(bool fatto)> testoGrillMix);

    // The grill's pictures lie at several heights of the page's stack: the page builds each
    // where it belongs, bottom first.
    void creaFiamma();
    void creaTagliere();
    void creaStrumenti();
    void creaFumo();
    // The meat carousel of `carni` (the level's cuts; the others show their unlock level),
    // dragged on `sfondo`.
    void creaTendina1(const std::vector<int>& carni, std::shared_ptr<DisplayObject> sfondo);
    void creaTaglioErrato();

    // The meat carousel.
    void apriTendina1();
    void chiudiTendina1();
    void onEnterMenu1();
    void abilitaFiamma();
    void disabilitaFiamma();
    void riattivaScleta1();

    // The piece: picked, laid 500 ms later, cooked frame by frame, taken off once.
    void creaPiatto(int id);
    void creaBistecca(int id);
    void posa();
    void onEnterCottura();
    void fineCottura();
    // The piece stops cooking where it lies: no sizzle, no frames, no touch.
    void lasciaGriglia();
    void creaPanino(int id);
    void creaCarneMix(int step, int frames);
    void esceTaglioErrato();

    // The pause: a cut picked just before is laid after it, so it cannot cook meanwhile.
    void sospendi();
    void riprendi();

    // A new order: the grill-mix degrees start again and the board shows.
    void nuovoOrdine();
    void entra();
    // Serving: a piece still cooking leaves unjudged and a cut picked but not laid yet is
    // not laid any more; then board and pieces leave the screen.
    void chiudi();
    void sgombera();
    // The timers that would lay a cut or open the grill again.
    void fermaAttese();
    // The bin: the piece, the board's pieces and the grill-mix step go; the order stays.
    void svuota();
    // Clears the piece's values for a new order or the bin; the cooking flags and the
    // grill-mix degrees keep theirs.
    void azzera();
    void smonta();

    // The grill's share of the prepared order, as the judge reads it.
    void daServire(OggettiDaServire& d) const;
    // A cut was picked for this order and is not laid yet.
    bool inPosa() const { return carneScelta_ != 0 && !carnePosata_; }

    const int& carneScelta() const { return carneScelta_; }
    // The piece on the grill, or the bun plate of meats 5 and 7.
    const std::shared_ptr<DisplayObject>& carneOggetto() const { return carneOggetto_; }
    const bool& carnePosata() const { return carnePosata_; }
    const bool& cotturaFinita() const { return cotturaFinita_; }
    const bool& inCottura() const { return inCottura_; }
    const bool& cotturaGiusta() const { return cotturaGiusta_; }
    const std::array<bool, 4>& cottureMixOk() const { return cottureMixOk_; }
    const int& tagliErrati() const { return tagliErrati_; }
    int frameCottura() const { return frameCottura_; }
    const std::shared_ptr<Image>& tagliere() const { return tagliere_; }
    const std::vector<std::shared_ptr<DisplayObject>>& pezziTagliere() const {
        return pezziTagliere_;
    }

private:
    std::shared_ptr<Group> creaElementoScelta1(int posizione, int id, bool offerto);
    void spegniStrumentiCottura();
    void esceVersoTagliere(const std::shared_ptr<DisplayObject>& pezzo, bool svanisce);

    Banco& banco_;
    const Combinazione& combinazione_;
    std::function<void(bool)> testoGrillMix_;

    // The grill zone is invisible but takes touches.
    std::shared_ptr<Rect> fiamma_;
    Handle fiammaTocco_;
    std::shared_ptr<Image> tagliere_;
    std::shared_ptr<Image> barra_;
    std::shared_ptr<Image> cursore_;
    std::shared_ptr<FrameAnim> fumo_;
    std::shared_ptr<Image> taglioErrato_;

    // The meat carousel.
    std::shared_ptr<DisplayObject> sfondo_;
    std::shared_ptr<Image> scelta1bar_;
    std::shared_ptr<Group> oggettiBar1_;
    std::vector<std::shared_ptr<Group>> elementi1_;
    Carosello moto1_;
    Handle menu1Frame_;
    Handle menu1Trascina_;

    // The piece of the order.
    int carneScelta_ = 0;
    std::shared_ptr<DisplayObject> carneOggetto_;
    bool carnePosata_ = false;
    bool cotturaFinita_ = false;
    bool inCottura_ = false;
    bool cotturaGiusta_ = false;
    // One flag per grill-mix step: a piece left the grill inside that step's window.
    std::array<bool, 4> cottureMixOk_{};
    int tagliErrati_ = 0;

    // The piece on the grill.
    int frameCottura_ = 0;
    std::shared_ptr<Image> pezzoCotto_;
    std::shared_ptr<Image> pezzoBruciato_;
    std::vector<std::shared_ptr<DisplayObject>> pezziTagliere_;
    Handle pezzoTocco_;
    Handle cottura_;
    // The sizzle starts 500 ms after the laying; a piece taken off sooner must not leave it
    // looping.
    Scope sfrigolio_;
    TimerHandle posaRitardata_;
    TimerHandle riattiva_;
};

}  // namespace tizzo
