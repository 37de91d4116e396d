#include <algorithm>
#include <cmath>

#include "bot/autoplay_bot.h"
#include "bot/autoplay_drag.h"
#include "rules/catalogo.h"
#include "game/gioco.h"

namespace tizzo {

namespace {

constexpr double kFrameMs = EventLoop::kFrameMs;

// The meat carousel: twelve items 250 px apart, standing at y = 410 when open.
constexpr double kMeatPeriod = 12 * 250;
constexpr double kMeatOpenY = 410;
// The side carousel: eleven items 200 px apart, standing at middleX + 300 when open.
constexpr double kSidePeriod = 11 * 200;
constexpr double kSideOpenDx = 300;

// How long a menu takes, from the touch that opens it until the station is open again, less
// the bot's own reactions and drags: the items slide in, the pick is laid 500 ms later, a
// ring opens 500 ms after its side, is whole 1200 ms later and closes in 600 ms.
constexpr double kMeatItemsIn = 900;
constexpr double kSideItemsIn = 850;
constexpr double kPickToPlaced = 500;
constexpr double kSideToRing = 500;
constexpr double kRingShown = 1200;
constexpr double kRingCloses = 600;

// An item counts as in reach this far inside the screen's edges; drags run this far in.
constexpr double kReachX = 120;
constexpr double kReachY = 80;
constexpr double kDragInset = 60;
// How far from the centre a drag may leave the item it brings in.
constexpr double kDragTolerance = 40;
// Rows and columns the drags run along, clear of the items, the plates and the taps.
constexpr double kMeatDragY = 540;
constexpr double kSideDragDx = 520;

bool sameLayout(const std::vector<Point>& a, const std::vector<Point>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].x != b[i].x || a[i].y != b[i].y) return false;
    return true;
}

}  // namespace

void AutoplayBot::continueMenu() {
    if (menu_->meat)
        meatMenu(meats_[menu_->job]);
    else
        sideMenu(sides_[menu_->job]);
}

bool AutoplayBot::menuInPlace(const std::string& group, const std::function<bool(Point)>& inPlace) {
    const auto items = view_.layout(group);
    if (items.empty() || !std::all_of(items.begin(), items.end(), inPlace)) return false;
    menu_->stillSince = now();
    menu_->lastLayout = items;
    return true;
}

void AutoplayBot::meatMenu(MeatJob& job) {
    switch (job.state) {
        case JobState::Opening:
            if (menuInPlace("oggettiBar1",
                            [](Point p) { return std::abs(p.y - kMeatOpenY) < 0.01; }))
                job.state = JobState::Choosing;
            return;
        case JobState::Choosing: {
            const std::size_t i = menu_->job;
            chooseFrom("scelta1_" + std::to_string(job.step.cut), false,
                       [this, i] { meats_[i].state = JobState::Picked; });
            return;
        }
        case JobState::Picked: {
            // The menu is shut once its bar is gone and the piece lies on the grill.
            auto piece = view_.find("carneOggetto");
            auto bar = view_.find("scelta1bar");
            if (!piece || piece == lastPiece_ || !piece->parent()) return;
            if (bar && bar->alpha > 0) return;
            job.piece = piece;
            job.state = JobState::Cooking;
            menu_.reset();
            return;
        }
        default:
            menu_.reset();
            return;
    }
}

void AutoplayBot::sideMenu(SideJob& job) {
    const double openX = table_.app.stato.middleX + kSideOpenDx;
    switch (job.state) {
        case JobState::Opening:
            if (menuInPlace("oggettiBar2", [&](Point p) { return std::abs(p.x - openX) < 0.01; }))
                job.state = JobState::Choosing;
            return;
        case JobState::Choosing: {
            const std::size_t j = menu_->job;
            chooseFrom(sideItemFor(job), true,
                       [this, j] { sides_[j].state = JobState::Picked; });
            return;
        }
        case JobState::Picked: {
            auto side = view_.find("contorno" + std::to_string(job.step.plate));
            if (!side || !side->parent()) return;
            if (job.step.ring) {
                job.state = JobState::Ring;
                menu_->lastLayout.clear();
                return;
            }
            auto bar = view_.find("scelta2bar");
            if (bar && bar->alpha > 0) return;
            job.state = JobState::Done;
            menu_.reset();
            return;
        }
        case JobState::Ring: {
            const auto ring = view_.layout("scelta3");
            const bool still = sameLayout(ring, menu_->lastLayout);
            menu_->lastLayout = ring;
            if (!still || !ringReady()) return;
            job.state = JobState::Toppings;
            menu_->stillSince = now();
            return;
        }
        case JobState::Toppings: {
            if (!handsFree() || now() < menu_->stillSince + reaction_) return;
            if (job.toggled < job.step.bubbles.size()) {
                auto found = view_.find("bolla" + std::to_string(job.step.bubbles[job.toggled]));
                if (!found || found->kind() != ObjectKind::FrameAnim) return;
                auto& bubble = static_cast<FrameAnim&>(*found);
                if (bubble.frame() == 2) {
                    ++job.toggled;
                    return;
                }
                const Point p = view_.where(bubble);
                if (!view_.reaches(p, bubble)) return;
                tap(p);
                // A bubble lights at once; one that stays off did not take the touch yet.
                if (bubble.frame() == 2) ++job.toggled;
                return;
            }
            auto confirm = view_.find("bolla5");
            auto picture = view_.find("scelta3_ogg5");
            if (!confirm || !picture) return;
            const Point p = view_.where(*confirm);
            if (!view_.reaches(p, *confirm)) return;
            tap(p);
            const std::size_t j = menu_->job;
            expect([picture] { return picture->alpha < 1; }, 3 * kFrameMs,
                   [this, j] { sides_[j].state = JobState::Closing; });
            return;
        }
        case JobState::Closing: {
            auto bar = view_.find("scelta3bar");
            if (bar && bar->alpha > 0) return;
            job.state = JobState::Done;
            menu_.reset();
            return;
        }
        default:
            menu_.reset();
            return;
    }
}

// The ring stands whole: every bubble and picture it shows is full size and opaque.
bool AutoplayBot::ringReady() const {
    auto bar = view_.find("scelta3bar");
    auto ring = view_.find("scelta3");
    if (!bar || bar->alpha < 1 || !ring || ring->kind() != ObjectKind::Group) return false;
    for (const auto& c : static_cast<const Group&>(*ring).children()) {
        if (!c->visible) continue;
        if (c->alpha < 1 || c->xScale < 1) return false;
    }
    return true;
}

void AutoplayBot::chooseFrom(const std::string& itemName, bool vertical,
                             const std::function<void()>& ok) {
    const std::string groupName = vertical ? "oggettiBar2" : "oggettiBar1";
    const auto items = view_.layout(groupName);
    if (!sameLayout(items, menu_->lastLayout)) {
        // Still moving: wait until it stands.
        menu_->lastLayout = items;
        menu_->stillSince = now();
        return;
    }
    if (!handsFree() || now() < menu_->stillSince + reaction_) return;
    auto item = view_.find(itemName);
    if (!item) throw BotError("autoplay: no item " + itemName + " in the carousel");
    const Point p = view_.where(*item);
    const bool inReach = vertical ? p.y >= kReachY && p.y <= view_.height() - kReachY
                                  : p.x >= kReachX && p.x <= view_.width() - kReachX;
    if (inReach && view_.reaches(p, *item)) {
        tap(p);
        // A pick sends the items away; a touch that was not a pick leaves them standing.
        const double openX = table_.app.stato.middleX + kSideOpenDx;
        expect(
            [this, groupName, vertical, openX] {
                for (const Point q : view_.layout(groupName))
                    if (vertical ? q.x > openX + 0.5 : q.y > kMeatOpenY + 0.5) return true;
                return false;
            },
            350, ok);
        return;
    }
    const double centre = vertical ? view_.height() / 2 : view_.width() / 2;
    const double period = vertical ? kSidePeriod : kMeatPeriod;
    double distance = shortestMove(centre - (vertical ? p.y : p.x), period);
    // An item in reach that a touch cannot reach is covered: move it a little.
    if (std::abs(distance) <= kDragTolerance) distance = (distance < 0 ? -2 : 2) * kDragTolerance;
    const double length = vertical ? view_.height() : view_.width();
    const DragPlan plan = planDrag(distance, length - 2 * kDragInset, kDragTolerance);
    if (plan.frames == 0) return;
    const double along = plan.step < 0 ? length - kDragInset : kDragInset;
    const Point from =
        vertical ? Point{table_.app.stato.middleX + kSideDragDx, along} : Point{along, kMeatDragY};
    drag(from, vertical, plan.frames, plan.step);
    menu_->lastLayout.clear();
}

double AutoplayBot::dragEstimate(const std::string& itemName, bool vertical) const {
    auto item = view_.find(itemName);
    if (!item) return 0;
    const Point p = view_.where(*item);
    const double pos = vertical ? p.y : p.x;
    const double length = vertical ? view_.height() : view_.width();
    const double margin = vertical ? kReachY : kReachX;
    if (pos >= margin && pos <= length - margin) return 0;
    double left = std::abs(shortestMove(length / 2 - pos, vertical ? kSidePeriod : kMeatPeriod));
    double ms = 0;
    for (int i = 0; i < 6 && left > length / 2 - margin; ++i) {
        const DragPlan plan = planDrag(left, length - 2 * kDragInset, kDragTolerance);
        if (plan.frames == 0) break;
        ms += (plan.duration() + 2) * kFrameMs + reaction_;
        left = std::abs(left - std::abs(plan.travel()));
    }
    return ms;
}

std::string AutoplayBot::sideItemFor(const SideJob& job) const {
    const std::string ordered = "scelta2_" + std::to_string(job.step.side);
    if (!job.wrongSide) return ordered;
    // The wrong one is the carousel's next plain side after the ordered one, so the same
    // slip picks the same side again.
    auto bar = view_.find("oggettiBar2");
    if (!bar || bar->kind() != ObjectKind::Group) return ordered;
    std::vector<std::string> plain;
    for (const auto& c : static_cast<const Group&>(*bar).children()) {
        if (c->name.rfind("scelta2_", 0) != 0) continue;
        const std::string id = c->name.substr(8);
        if (id == std::to_string(kContornoAggiunte) || id == std::to_string(kContornoAggiunta))
            continue;
        plain.push_back(c->name);
    }
    const auto at = std::find(plain.begin(), plain.end(), ordered);
    if (at == plain.end() || plain.size() < 2) return ordered;
    const auto next = std::next(at) == plain.end() ? plain.begin() : std::next(at);
    return *next;
}

double AutoplayBot::meatMenuEstimate(const MeatJob& job) const {
    return kMeatItemsIn + kFrameMs + reaction_ +
           dragEstimate("scelta1_" + std::to_string(job.step.cut), false) + kPickToPlaced +
           2 * kFrameMs;
}

double AutoplayBot::sideMenuEstimate(const SideJob& job) const {
    double ms = kSideItemsIn + kFrameMs + reaction_ +
                dragEstimate(sideItemFor(job), true) + kPickToPlaced +
                kFrameMs;
    if (job.step.ring)
        ms += kSideToRing + kRingShown + kFrameMs +
              reaction_ * static_cast<double>(job.step.bubbles.size() + 1) + kRingCloses + kFrameMs;
    return ms;
}

}  // namespace tizzo
