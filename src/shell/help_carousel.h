#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "platform/event_loop.h"
#include "platform/handle.h"
#include "platform/scene.h"
#include "shell/ctrans.h"

namespace tizzo {

class App;

// The game's instructions: five full-screen pictures the player drags sideways; on the
// desktop the wheel and the Left/Right keys turn them too, and a click on a dot goes there. Built once
// at start-up and shared by its two uses, over a page (tipoHelp 1) and as the help page
// (tipoHelp 2); lives as long as the app.
class HelpCarousel {
public:
    static constexpr int kSchermate = 5;
    // How much velocity one coasting frame takes off, and below what size it snaps.
    static constexpr double kAttrito = 1;
    static constexpr double kVelocitaMinima = 5;
    static constexpr double kVelocitaMassima = 50;
    static constexpr double kDurataScatto = 300;

    explicit HelpCarousel(App& app);
    ~HelpCarousel();
    HelpCarousel(const HelpCarousel&) = delete;
    HelpCarousel& operator=(const HelpCarousel&) = delete;

    // Over a page: its forward button closes the carousel again.
    void apriPopHelp();
    // Calls the app's fc_fine_help_avanti, then hides the carousel.
    void chiudiPopHelp();

    // Shows the carousel at picture 1 with dot 1 lit, the backdrop at `alphaRetro`; the
    // caller has set tipoHelp.
    void mostra(double alphaRetro);
    // Hides it and stops whatever motion was left.
    void nascondi();
    // Lights dot n (1..5) and turns the others off.
    void accendiPallino(int n);
    // Slides to picture n (kept within 1..5) and lights its dot.
    void vaiA(int n);
    // The picture shown, or the one a slide is heading for.
    int schermataCorrente() const { return corrente_; }

    const std::shared_ptr<Group>& popUpHelp() const { return popUpHelp_; }
    const std::shared_ptr<Group>& strip() const { return help_; }
    const std::shared_ptr<Image>& retro() const { return retro_; }
    const std::shared_ptr<Image>& tastoAvanti() const { return tastoAvanti_; }
    const std::shared_ptr<FrameAnim>& pallino(int n) const { return pallini_.at(n - 1); }
    // Distance between two pictures; strip x = −(n − 1) × step shows picture n.
    double step() const { return step_; }
    double velocita() const { return velocita_; }
    bool inMovimento() const { return coasting_.active(); }
    bool shown() const { return popUpHelp_->visible; }

private:
    void costruisci();
    bool onTouchRetro(const TouchEvent& e);
    bool onTouchAvanti(const TouchEvent& e);
    void onEnterFrame();
    void fermaMovimento();
    void scatto();
    void scattaA(int k);
    bool onKey(const KeyEvent& k);
    bool onWheel(const WheelEvent& e);
    double limita(double x) const;

    App& app_;
    double step_;
    std::shared_ptr<Group> popUpHelp_;
    std::shared_ptr<Image> retro_;
    std::shared_ptr<Group> help_;
    std::array<std::shared_ptr<FrameAnim>, kSchermate> pallini_;
    std::shared_ptr<Image> tastoAvanti_;

    // Drag state.
    double xInizio_ = 0;             // strip x when the touch began
    double ultimoX_ = 0;             // touch x of the previous event
    double velocita_ = 0;            // units per frame
    std::uint64_t touchRetro_ = 0;   // the touch the backdrop follows
    std::uint64_t touchAvanti_ = 0;  // the touch that began on the forward button
    int corrente_ = 1;
    // On the help page the forward button starts one game per showing.
    bool partitaAvviata_ = false;

    TweenPtr snap_;
    Handle coasting_;
    Scope scope_;
};

}  // namespace tizzo
