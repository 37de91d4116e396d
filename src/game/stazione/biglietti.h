#pragma once

#include <array>
#include <memory>
#include <string>

#include "platform/scene.h"
#include "rules/ordini.h"

namespace tizzo {

class App;

// The four order tickets of the game page, numbered 1 to 4 from right to left.
class Biglietti {
public:
    explicit Biglietti(App& app);

    // Builds the four ticket groups (named `ordine_biglietto1`.. with their pictures
    // `ordine_img1`..) into `parent`, parked off screen at x = −1000.
    void crea(Group& parent, bool grillMix);
    // Writes an order on the tickets (texts, pictures, frames); removes the previous texts.
    void scrivi(const Combinazione& c, bool grillMix, int stepCotturaGrillMix);
    void rimuoviTesti();
    // Grill mix: the red step text of ticket 1 for the current step (empty after step 4),
    // and the ticket background's step frame.
    void setTextGrillMix(const Combinazione& c, int stepCotturaGrillMix, double fontSize = 17);

    // The ticket group of slot k (1..4), which the game page slides in and out.
    const std::shared_ptr<Group>& gruppo(int k) const { return gruppi_[k - 1]; }
    const std::shared_ptr<FrameAnim>& immagine(int k) const { return immagini_[k - 1]; }
    const std::shared_ptr<FrameAnim>& sfondo(int k) const { return sfondi_[k - 1]; }

private:
    void scriviTesto(int k, const std::string& testo);
    std::shared_ptr<Group> creaTesto(int k, const std::string& testo, Colour colore,
                                     double fontSize);
    static void mostraFrame(FrameAnim& anim, int frame);

    App& app_;
    std::array<std::shared_ptr<Group>, 4> gruppi_;
    std::array<std::shared_ptr<FrameAnim>, 4> sfondi_;
    std::array<std::shared_ptr<FrameAnim>, 4> immagini_;
    std::array<std::shared_ptr<Group>, 4> testi_;
    std::shared_ptr<Group> testoStep_;
    std::array<double, 4> x_{};
};

}  // namespace tizzo
