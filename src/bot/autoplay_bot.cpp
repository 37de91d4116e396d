#include "bot/autoplay_bot.h"

#include <algorithm>

#include "bot/game_access.h"
#include "game/gioco.h"

namespace tizzo {

namespace {

// A game lasts at most 300 s of clock, plus its first order, its wipes and its last serve.
constexpr double kGiveUpMs = 420000;
constexpr double kTicketParked = -1000;
// A piece left long still comes off before it burns by itself.
constexpr int kLastSafeFrame = 590;

}  // namespace

AutoplayBot::AutoplayBot(BotTable table, std::shared_ptr<const GameAccess> access,
                         const BotSkill& skill)
    : table_(table),
      access_(std::move(access)),
      view_(table.platform.stage),
      hands_(skill),
      reaction_(hands_.reaction()) {}

double AutoplayBot::now() const {
    return table_.platform.loop.now();
}

bool AutoplayBot::grillMix() const {
    return game().grillMix();
}

bool AutoplayBot::handsFree() const {
    return now() >= handsFreeAt_ - 1e-9;
}

void AutoplayBot::run() {
    if (!access_->game()) throw BotError("no game on screen");
    const double giveUp = now() + kGiveUpMs;
    while (frame()) {
        if (now() > giveUp) throw BotError("autoplay: the game did not end");
        nextFrame(table_.platform.loop);
    }
}

bool AutoplayBot::frame() {
    const std::string& page = table_.app.pages.paginaCorrente();
    const bool wipe = view_.wipeRunning();
    if (phase_ == Phase::Entering) {
        // The wipe that brought the game in must be over before the station can be seen.
        if (wipe) return true;
        if (page != "gioco" || !access_->game()) throw BotError("no game on screen");
        phase_ = Phase::Waiting;
        return true;
    }
    if (phase_ != Phase::Ending && (wipe || page != "gioco")) {
        // The game is over: nothing more is touched, least of all the next page.
        phase_ = Phase::Ending;
        expectation_.reset();
        menu_.reset();
    }
    if (phase_ == Phase::Ending) {
        if (wipe) return true;
        table_.out << "ended page=" << (page.empty() ? "none" : page) << '\n';
        return false;
    }
    game_ = access_->game();
    if (!game_) return true;

    if (expectation_) {
        auto e = std::move(*expectation_);
        expectation_.reset();
        if (e.seen()) {
            if (e.ok) e.ok();
        } else if (now() >= e.deadline - 1e-9) {
            if (e.failed) e.failed();
        } else {
            expectation_ = std::move(e);
        }
        return true;
    }
    switch (phase_) {
        case Phase::Waiting:
        case Phase::Served:
            watchOrder();
            break;
        case Phase::Working:
            work();
            break;
        default:
            break;
    }
    return true;
}

// An order is up when its first ticket has slid in and stands still; it is gone when the
// ticket is back where tickets wait.
void AutoplayBot::watchOrder() {
    auto ticket = view_.find("ordine_biglietto1");
    if (!ticket) return;
    const double x = ticket->x;
    const bool still = x == lastTicketX_;
    lastTicketX_ = x;
    if (phase_ == Phase::Served) {
        if (x <= kTicketParked + 0.5) phase_ = Phase::Waiting;
        return;
    }
    if (still && x > kTicketParked / 2) startOrder();
}

void AutoplayBot::startOrder() {
    const OrderPlan plan = planOrder(game().combinazione(), grillMix());
    meats_.clear();
    sides_.clear();
    drinks_.clear();
    // Slips are drawn when the order is read, one chance per job.
    for (const auto& m : plan.meats) {
        MeatJob job;
        job.step = m;
        if (hands_.slip())
            job.step.aimFrame =
                std::min(kLastSafeFrame, job.step.aimFrame + hands_.between(30, 110));
        meats_.push_back(job);
    }
    for (const auto& s : plan.sides) {
        SideJob job;
        job.step = s;
        job.wrongSide = hands_.slip() && !s.ring;
        sides_.push_back(job);
    }
    for (int tap : plan.taps) {
        DrinkJob job;
        job.tap = tap;
        if (hands_.slip()) job.aimFrame += hands_.between(15, 50);
        drinks_.push_back(job);
    }
    menu_.reset();
    orderSeenAt_ = now();
    // Reading the tickets takes a moment too.
    handsFreeAt_ = std::max(handsFreeAt_, now() + reaction_);
    phase_ = Phase::Working;
}

bool AutoplayBot::allDone() const {
    auto done = [](const auto& jobs) {
        return std::all_of(jobs.begin(), jobs.end(),
                           [](const auto& j) { return j.state == JobState::Done; });
    };
    return done(meats_) && done(sides_) && done(drinks_);
}

void AutoplayBot::work() {
    if (menu_) {
        continueMenu();
        return;
    }
    if (!handsFree()) return;
    if (timedTouch()) return;
    if (allDone()) {
        serve();
        return;
    }
    startNext();
}

void AutoplayBot::serve() {
    auto button = view_.find("tasto4");
    auto ticket = view_.find("ordine_biglietto1");
    if (!button || !ticket) return;
    const Point p = view_.where(*button);
    if (!view_.reaches(p, *button)) return;
    scoreBefore_ = table_.app.stato.punteggio;
    const double restX = ticket->x;
    tap(p);
    // The tickets leave once the order is served.
    expect([ticket, restX] { return ticket->x < restX - 0.5; }, 400,
           [this] {
               table_.out << "served judgement=" << formatNumber(game().controllaOrdine())
                        << " points=" << table_.app.stato.punteggio - scoreBefore_ << '\n';
               phase_ = Phase::Served;
           });
}

// ---- Touches ----

void AutoplayBot::tap(Point p) {
    auto& stage = table_.platform.stage;
    stage.touch(TouchPhase::Began, p.x, p.y);
    stage.touch(TouchPhase::Ended, p.x, p.y);
    handsFreeAt_ = now() + reaction_;
    reaction_ = hands_.reaction();
}

void AutoplayBot::drag(Point from, bool vertical, int frames, int step) {
    auto& stage = table_.platform.stage;
    Point at = from;
    stage.touch(TouchPhase::Began, at.x, at.y);
    for (int i = 1; i <= frames; ++i) {
        nextFrame(table_.platform.loop);
        (vertical ? at.y : at.x) += step;
        stage.touch(TouchPhase::Moved, at.x, at.y);
    }
    stage.touch(TouchPhase::Ended, at.x, at.y);
    handsFreeAt_ = now() + reaction_;
    reaction_ = hands_.reaction();
}

void AutoplayBot::expect(std::function<bool()> seen, double withinMs, std::function<void()> ok,
                         std::function<void()> failed) {
    expectation_ = Expectation{std::move(seen), now() + withinMs, std::move(ok), std::move(failed)};
}

}  // namespace tizzo
