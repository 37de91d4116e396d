#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/scene.h"

namespace tizzo {

class Stage;

// What the player bot sees: the objects on the screen by name, where they are, how opaque,
// and whether a touch at a point would reach a given one. Positions are content coordinates
// of an object's own origin (its centre, for pictures).
class StationView {
public:
    explicit StationView(const Stage& stage);

    // The topmost object of that name, or null.
    std::shared_ptr<DisplayObject> find(const std::string& name) const;
    Point where(const DisplayObject& o) const;
    // Drawn at all: it and every parent visible and not fully transparent.
    static bool shown(const DisplayObject& o) { return o.effectivelyVisible(); }
    // Inside the content area, at least `margin` from its edges.
    bool onScreen(Point p, double margin) const;
    // The first object under `p` that listens to touches is `target`.
    bool reaches(Point p, const DisplayObject& target) const;

    // The positions of a group's children in the group, to tell a carousel that moves.
    std::vector<Point> layout(const std::string& group) const;

    // The flame wipe between two pages is running.
    bool wipeRunning() const;

    double width() const;
    double height() const;

private:
    const Stage& stage_;
};

}  // namespace tizzo
