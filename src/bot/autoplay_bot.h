#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bot/autoplay_plan.h"
#include "bot/autoplay_view.h"
#include "bot/bot_table.h"
#include "bot/skill.h"

namespace tizzo {

class GameAccess;
class Gioco;

// A player for the game on screen. It looks at what a player sees (the tickets, the
// cooking bar, the glasses, the carousels and rings) and acts only by touches at the places
// of the objects it means and by letting time pass, one display frame at a time. Between
// two touches, and between seeing something and touching it, it takes its reaction time;
// the two timed touches, which it sees coming on the bar and in the glass, fall on their
// frame when its hands are free. Its skill (skill.h) sets that reaction, how much each one
// varies, and how often a job slips: a side not the one ordered, a piece left on the grill a
// little long, a glass stopped late.
// What it reads of the game itself is what the screen shows: the order on the tickets and
// the cooking frame the bar shows; the judgement it prints is read once the order is served.
//
// For each order it makes a plan (autoplay_plan.h) and runs its jobs: the meat (or the four
// grill-mix pieces), the sides and the drinks, then serves. Two touches are timed: taking a
// piece off and stopping a pour. While a piece cooks or a glass fills the bot opens a menu
// only when it expects the menu closed again before the next timed touch falls due, since
// an open menu shuts the rest of the station.
class AutoplayBot {
public:
    AutoplayBot(BotTable table, std::shared_ptr<const GameAccess> access, const BotSkill& skill);

    // Plays until the game has ended and the wipe to the result page is over. Prints one
    // line per served order and one at the end.
    void run();

private:
    enum class Phase { Entering, Waiting, Working, Served, Ending };
    enum class JobState {
        Todo,
        Opening,   // the menu is opening
        Choosing,  // its items are in place: drag until the wanted one is in reach, pick it
        Picked,    // the menu closes; the piece or the side is on its way
        Cooking,   // meat: on the grill
        Ring,      // side: the topping ring opens
        Toppings,  // side: switch on the bubbles, then confirm
        Closing,   // side: the ring closes
        Pouring,   // drink: the glass fills
        Done,
    };
    struct MeatJob {
        MeatStep step;
        JobState state = JobState::Todo;
        std::shared_ptr<DisplayObject> piece;
        double offAt = 0;
        Point offAtPoint;
        // Grill mix: when the bot saw the piece before this one leave the grill.
        double grillFreeSince = -1;
    };
    struct SideJob {
        SideStep step;
        JobState state = JobState::Todo;
        std::size_t toggled = 0;
        double plateStillSince = -1;
        // A slip: another side than the ordered one is picked (never a side with a ring).
        bool wrongSide = false;
    };
    struct DrinkJob {
        int tap = 0;
        JobState state = JobState::Todo;
        std::shared_ptr<FrameAnim> glass;
        double tappedAt = 0;
        int aimFrame = kAimGlassFrame;
    };
    // What a touch should have changed on screen; until it shows, the bot does nothing else.
    struct Expectation {
        std::function<bool()> seen;
        double deadline = 0;
        std::function<void()> ok;
        std::function<void()> failed;
    };
    // A menu the bot is working in: the meat carousel, or a side's carousel and ring.
    struct Menu {
        bool meat = true;
        std::size_t job = 0;
        double stillSince = 0;
        std::vector<Point> lastLayout;
    };

    // One display frame of looking and, maybe, touching. False once the bot is done.
    bool frame();
    void watchOrder();
    void startOrder();
    void work();

    // The jobs outside the menus (autoplay_jobs.cpp).
    // Timed touches: a piece at its frame, a glass at its frame. True when one was made.
    bool timedTouch();
    // Predicted times of the timed touches still to come.
    std::vector<double> timedTargets() const;
    void startNext();
    bool fits(double busy, const std::vector<double>& targets, double limit) const;
    // When meat job `i` can open the grill: now or later, or never yet (infinity).
    double meatReadyAt(std::size_t i);
    double sideReadyAt(SideJob& job);

    void openGrill(std::size_t job);
    void openPlate(std::size_t job);
    void startPour(std::size_t job);
    void serve();

    // Menus (autoplay_menus.cpp).
    void continueMenu();
    void meatMenu(MeatJob& job);
    void sideMenu(SideJob& job);
    // True once every item of the opening carousel has arrived; starts watching it for stillness.
    bool menuInPlace(const std::string& group, const std::function<bool(Point)>& inPlace);
    // Drags the carousel so that `item` comes into reach, or picks it when it is there.
    // `vertical`: the side carousel.
    void chooseFrom(const std::string& itemName, bool vertical, const std::function<void()>& ok);
    double dragEstimate(const std::string& itemName, bool vertical) const;
    bool ringReady() const;
    double meatMenuEstimate(const MeatJob& job) const;
    double sideMenuEstimate(const SideJob& job) const;

    // Touches.
    // The side the menu picks for this job: the ordered one, or another after a slip.
    std::string sideItemFor(const SideJob& job) const;

    void tap(Point p);
    void drag(Point from, bool vertical, int frames, int step);
    void expect(std::function<bool()> seen, double withinMs, std::function<void()> ok,
                std::function<void()> failed = {});
    bool handsFree() const;

    bool allDone() const;
    double now() const;
    const Gioco& game() const { return *game_; }
    bool grillMix() const;

    BotTable table_;
    std::shared_ptr<const GameAccess> access_;
    StationView view_;
    Hands hands_;
    // The reaction of the next action, drawn again after each touch.
    double reaction_;
    const Gioco* game_ = nullptr;

    Phase phase_ = Phase::Entering;
    double handsFreeAt_ = 0;
    std::optional<Expectation> expectation_;
    std::optional<Menu> menu_;

    double lastTicketX_ = 0;
    double orderSeenAt_ = 0;
    int scoreBefore_ = 0;
    std::vector<MeatJob> meats_;
    std::vector<SideJob> sides_;
    std::vector<DrinkJob> drinks_;
    std::shared_ptr<DisplayObject> lastPiece_;
};

}  // namespace tizzo
