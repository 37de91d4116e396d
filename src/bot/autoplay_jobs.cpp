#include <algorithm>
#include <cmath>
#include <limits>

#include "bot/autoplay_bot.h"
#include "game/gioco.h"

namespace tizzo {

// The bot's jobs at the station outside the menus: the two timed touches, and which job to
// start next.

namespace {

constexpr double kFrameMs = EventLoop::kFrameMs;
constexpr double kNever = std::numeric_limits<double>::infinity();
// How long the station takes, as a player learns it: to start a pour, to give the grill
// back in grill mix. Used only to judge what fits before the next timed touch; what the
// bot does next always waits for what it sees.
constexpr double kPourStarts = 500;
constexpr double kGrillBack = 300;
// Kept free before a timed touch.
constexpr double kSlack = 3 * kFrameMs;
// The last frame a piece cooks; the next one takes it off, burnt.
constexpr int kLastCookingFrame = 600;
constexpr int kGlassFrames = 180;

}  // namespace

// ---- Timed touches ----

bool AutoplayBot::timedTouch() {
    // The most overdue first.
    int bestLate = -1;
    std::function<void()> best;
    for (std::size_t i = 0; i < meats_.size(); ++i) {
        auto& job = meats_[i];
        if (job.state != JobState::Cooking) continue;
        const int f = game().frameCottura();
        if (f > kLastCookingFrame) {
            // It came off by itself, burnt.
            job.state = JobState::Done;
            job.offAt = now();
            job.offAtPoint = view_.where(*job.piece);
            lastPiece_ = job.piece;
            continue;
        }
        if (f < job.step.aimFrame || f - job.step.aimFrame <= bestLate) continue;
        bestLate = f - job.step.aimFrame;
        best = [this, i, f] {
            auto& j = meats_[i];
            const Point p = view_.where(*j.piece);
            if (!view_.reaches(p, *j.piece)) return;
            tap(p);
            const double at = now();
            expect([this, f] { return game().frameCottura() == f; }, 2 * kFrameMs,
                   [this, i, at, p] {
                       auto& done = meats_[i];
                       done.state = JobState::Done;
                       done.offAt = at;
                       done.offAtPoint = p;
                       lastPiece_ = done.piece;
                   });
        };
    }
    for (std::size_t i = 0; i < drinks_.size(); ++i) {
        auto& job = drinks_[i];
        if (job.state != JobState::Pouring) continue;
        const int f = job.glass->frame();
        if (f >= kGlassFrames) {
            // It ran over and stopped by itself.
            job.state = JobState::Done;
            continue;
        }
        if (f < job.aimFrame || f - job.aimFrame <= bestLate) continue;
        bestLate = f - job.aimFrame;
        best = [this, i, f] {
            auto& j = drinks_[i];
            auto tapObject = view_.find("spina" + std::to_string(j.tap));
            if (!tapObject) return;
            const Point p = view_.where(*tapObject);
            if (!view_.reaches(p, *tapObject)) return;
            tap(p);
            auto glass = j.glass;
            expect([glass, f] { return glass->frame() == f; }, 2 * kFrameMs,
                   [this, i] { drinks_[i].state = JobState::Done; });
        };
    }
    if (!best) return false;
    best();
    return true;
}

std::vector<double> AutoplayBot::timedTargets() const {
    std::vector<double> t;
    for (const auto& job : meats_) {
        if (job.state != JobState::Cooking) continue;
        const int left = std::max(0, job.step.aimFrame - game().frameCottura());
        t.push_back(now() + left * kFrameMs);
    }
    for (const auto& job : drinks_) {
        if (job.state != JobState::Pouring) continue;
        const int f = job.glass->frame();
        if (f <= 1)
            t.push_back(std::max(now(), job.tappedAt + kPourStarts + job.aimFrame * kFrameMs));
        else
            t.push_back(now() + std::max(0, job.aimFrame - f) * kFrameMs);
    }
    return t;
}

bool AutoplayBot::fits(double busy, const std::vector<double>& targets, double limit) const {
    const double until = now() + busy;
    if (until > limit) return false;
    return std::all_of(targets.begin(), targets.end(),
                       [&](double t) { return until + kSlack <= t; });
}

// ---- Untimed jobs ----

double AutoplayBot::meatReadyAt(std::size_t i) {
    auto& job = meats_[i];
    if (i == 0) return orderSeenAt_ + reaction_;
    const auto& before = meats_[i - 1];
    if (before.state == JobState::Cooking) {
        const int left = std::max(0, before.step.aimFrame - game().frameCottura());
        return now() + left * kFrameMs + kGrillBack + kFrameMs + reaction_;
    }
    if (before.state != JobState::Done) return kNever;
    if (job.grillFreeSince < 0) {
        // The grill takes the next piece once the last one has gone to the board.
        const auto& piece = before.piece;
        const bool gone = !piece || !piece->parent();
        const bool left = gone || std::abs(view_.where(*piece).x - before.offAtPoint.x) > 0.5 ||
                          std::abs(view_.where(*piece).y - before.offAtPoint.y) > 0.5;
        if (!left) return before.offAt + kGrillBack + kFrameMs + reaction_;
        job.grillFreeSince = now();
    }
    return job.grillFreeSince + reaction_;
}

double AutoplayBot::sideReadyAt(SideJob& job) {
    auto plate = view_.find("piatto_contortno" + std::to_string(job.step.plate));
    const double restX = table_.app.stato.middleX + 300;
    const bool atRest = plate && std::abs(plate->x - restX) < 0.01;
    if (!atRest) {
        job.plateStillSince = -1;
        return kNever;
    }
    if (job.plateStillSince < 0) job.plateStillSince = now();
    return job.plateStillSince + reaction_;
}

void AutoplayBot::startNext() {
    const auto targets = timedTargets();
    const double t = now();
    // When the meat, first in line, will want the hands, and for how long.
    double aheadAt = kNever, aheadFor = 0;
    double limit = kNever;

    const auto nextMeat = std::find_if(meats_.begin(), meats_.end(),
                                       [](const MeatJob& j) { return j.state != JobState::Done; });
    if (nextMeat != meats_.end() && nextMeat->state == JobState::Todo) {
        const auto i = static_cast<std::size_t>(nextMeat - meats_.begin());
        const double ready = meatReadyAt(i);
        const double busy = meatMenuEstimate(*nextMeat);
        if (t >= ready && fits(busy, targets, limit)) {
            openGrill(i);
            return;
        }
        if (ready < kNever) {
            aheadAt = std::max(t, ready);
            aheadFor = busy;
            limit = aheadAt;
        }
    }

    for (std::size_t j = 0; j < sides_.size(); ++j) {
        auto& job = sides_[j];
        if (job.state != JobState::Todo) continue;
        // The ring confirmed last sets the toppings: rings go in the planned order.
        const bool ringWaits =
            job.step.ring &&
            std::any_of(sides_.begin(), sides_.begin() + static_cast<long>(j),
                        [](const SideJob& s) { return s.step.ring && s.state != JobState::Done; });
        if (ringWaits) continue;
        if (t < sideReadyAt(job)) continue;
        if (!fits(sideMenuEstimate(job), targets, limit)) continue;
        openPlate(j);
        return;
    }

    for (std::size_t j = 0; j < drinks_.size(); ++j) {
        auto& job = drinks_[j];
        if (job.state != JobState::Todo) continue;
        if (t < orderSeenAt_ + reaction_) continue;
        if (!fits(reaction_, targets, limit)) continue;
        // Its stop must find the hands free and no menu open.
        const double stop = t + kPourStarts + job.aimFrame * kFrameMs;
        const bool clash = std::any_of(targets.begin(), targets.end(), [&](double other) {
            return std::abs(stop - other) < reaction_ + 2 * kFrameMs;
        });
        if (clash) continue;
        if (aheadAt < kNever && stop > aheadAt - reaction_ && stop < aheadAt + aheadFor + reaction_)
            continue;
        startPour(j);
        return;
    }
}

void AutoplayBot::openGrill(std::size_t i) {
    auto zone = view_.find("fiamma");
    if (!zone) return;
    const Point p = view_.where(*zone);
    if (!view_.reaches(p, *zone)) return;
    tap(p);
    meats_[i].state = JobState::Opening;
    menu_ = Menu{true, i, now(), {}};
    auto bar = view_.find("scelta1bar");
    expect([bar] { return bar && bar->alpha > 0; }, 3 * kFrameMs, {},
           [this, i] {
               // The station was still shut: try again.
               meats_[i].state = JobState::Todo;
               menu_.reset();
           });
}

void AutoplayBot::openPlate(std::size_t j) {
    auto plate = view_.find("piatto_contortno" + std::to_string(sides_[j].step.plate));
    if (!plate) return;
    const Point p = view_.where(*plate);
    if (!view_.reaches(p, *plate)) return;
    tap(p);
    sides_[j].state = JobState::Opening;
    menu_ = Menu{false, j, now(), {}};
    auto bar = view_.find("scelta2bar");
    expect([bar] { return bar && bar->alpha > 0; }, 3 * kFrameMs, {},
           [this, j] {
               sides_[j].state = JobState::Todo;
               menu_.reset();
           });
}

void AutoplayBot::startPour(std::size_t j) {
    auto& job = drinks_[j];
    const std::string glassName = "bicchiere" + std::to_string(job.tap);
    auto tapObject = view_.find("spina" + std::to_string(job.tap));
    if (!tapObject) return;
    const Point p = view_.where(*tapObject);
    if (!view_.reaches(p, *tapObject)) return;
    const auto before = view_.find(glassName);
    tap(p);
    // A new glass comes at once under a tap that takes the touch.
    const auto glass = view_.find(glassName);
    if (!glass || glass == before || glass->kind() != ObjectKind::FrameAnim) return;
    job.glass = std::static_pointer_cast<FrameAnim>(glass);
    job.tappedAt = now();
    job.state = JobState::Pouring;
}

}  // namespace tizzo
