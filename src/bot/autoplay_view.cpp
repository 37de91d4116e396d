/*
 * Answers the bot's questions by reading the stage afresh on each call; all it keeps is a
 * reference to that stage, which must outlive the view.
 */
#include "bot/autoplay_view.h"

#include "platform/stage.h"


namespace tizzo {

namespace {

// Where the page manager parks the flames between two wipes.
constexpr double kFlameRestY = 2000;

}  // namespace

StationView::StationView(const Stage& stage) : stage_(stage) {}

std::shared_ptr<DisplayObject> StationView::find(const std::string& name) const {
    return stage_.find(name);
}

Point StationView::where(const DisplayObject& o) const {
    return o.localToContent(0, 0);
}

bool StationView::onScreen(Point p, double margin) const {
    return p.x >= margin && p.x <= width() - margin && p.y >= margin && p.y <= height() - margin;
}

bool StationView::reaches(Point p, const DisplayObject& target) const {
    for (const auto& o : stage_.hitList(p.x, p.y))
        if (o->hasTouchListeners()) return o.get() == &target;
    return false;
}

std::vector<Point> StationView::layout(const std::string& group) const {
    std::vector<Point> out;
    auto g = find(group);
    // The kind check is what permits the cast below; a missing name or another kind gives an empty
    // list, just like an empty group.
    if (!g || g->kind() != ObjectKind::Group) return out;
    for (const auto& c : static_cast<const Group&>(*g).children()) out.push_back({c->x, c->y});
    return out;
}

bool StationView::wipeRunning() const {
    auto flame = find("fiammaA");
    auto cover = find("stacco");
    // Either sign is enough, and a missing object counts as still. The flame comparison is exact:
    // only a y of precisely 2000 reads as at rest.
    return (flame && flame->y != kFlameRestY) || (cover && cover->alpha > 0);
}

double StationView::width() const {
    return stage_.width();
}

double StationView::height() const {
    return stage_.height();
}

}  // namespace tizzo
