/*
 * Defines the driver's basic script commands: moving virtual time, changing pages, reading and
 * setting state, inspecting the object tree, and sending touches, keys and alert presses. Each
 * command is a lambda stored under its name; it checks its arguments, acts on the headless
 * platform or the app, and writes any answer to out_. Bad input is reported by throwing
 * DriverError. The lambdas hold the driver or its headless platform by reference, so neither may
 * go away while commands can still run.
 */
#include <sstream>

#include "driver/driver.h"

namespace tizzo {

namespace {

const char* kindName(ObjectKind k) {
    switch (k) {
        case ObjectKind::Group:
            return "group";
        case ObjectKind::Image:
            return "image";
        case ObjectKind::Rect:
            return "rect";
        case ObjectKind::Text:
            return "text";
        case ObjectKind::FrameAnim:
            return "anim";
    }
    // Reached only by a value outside the cases above; they have no default, so a compiler can
    // warn when a new kind is not handled.
    return "?";
}

// One hidden group hides everything below it, so the walk goes up to the root. Alpha plays no part
// here.
bool visibleChain(const DisplayObject& o) {
    for (const DisplayObject* p = &o; p; p = p->parent())
        if (!p->visible) return false;
    return true;
}

// Prints a parent before its children, two spaces deeper per level. Positions and scales are the
// object's own values, relative to its parent, unlike the content position that `find` prints.
void dumpTree(std::ostream& out, const DisplayObject& o, int depth) {
    out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << kindName(o.kind()) << ' '
        << (o.name.empty() ? "-" : o.name) << " x=" << formatNumber(o.x)
        << " y=" << formatNumber(o.y) << " xScale=" << formatNumber(o.xScale)
        << " yScale=" << formatNumber(o.yScale) << " alpha=" << formatNumber(o.alpha)
        << " visible=" << (o.visible ? "true" : "false");
    // The casts here and below are unchecked and rely on kind() matching the real class.
    if (o.kind() == ObjectKind::FrameAnim)
        out << " frame=" << static_cast<const FrameAnim&>(o).frame();
    if (o.kind() == ObjectKind::Text)
        out << " text=\"" << static_cast<const Text&>(o).text() << '"';
    if (o.kind() == ObjectKind::Image) out << " path=" << static_cast<const Image&>(o).path();
    out << '\n';
    if (o.kind() == ObjectKind::Group)
        for (auto& c : static_cast<const Group&>(o).children()) dumpTree(out, *c, depth + 1);
}

TouchPhase parsePhase(const std::string& s) {
    if (s == "began") return TouchPhase::Began;
    if (s == "moved") return TouchPhase::Moved;
    if (s == "ended") return TouchPhase::Ended;
    throw DriverError("unknown touch phase: " + s);
}

// Called first in the commands with a fixed argument count, so a wrong count throws before
// anything has changed.
void need(const Driver::Args& a, std::size_t n, const char* usage) {
    if (a.size() != n) throw DriverError(std::string("usage: ") + usage);
}

// Bounds that keep a script's numbers meaningful: an hour of virtual time runs in seconds,
// a point far outside the content area is still a point, a drag lasts at most a minute.
constexpr double kMaxWaitMs = 3600000;
constexpr double kMaxCoordinate = 100000;
constexpr int kMaxDragFrames = 3600;
constexpr int kMaxAlertButton = 100;

// The limit applies to both signs, so negative points, left of or above the content area, are
// accepted.
double coordinate(const std::string& s) {
    return parseNumberIn(s, -kMaxCoordinate, kMaxCoordinate, "a coordinate");
}

}  // namespace

void Driver::registerCoreCommands() {
    auto& hp = *headless_;
    addCommand("wait", [&hp](const Args& a, const std::string&) {
        need(a, 1, "wait MS");
        hp.loop.advanceBy(parseNumberIn(a[0], 0, kMaxWaitMs, "the wait in ms"));
    });
    addCommand("time", [this](const Args& a, const std::string&) {
        need(a, 0, "time");
        out_ << "time=" << formatNumber(headless_->loop.now()) << '\n';
    });
    addCommand("frame", [this](const Args& a, const std::string&) {
        need(a, 0, "frame");
        out_ << "frame=" << headless_->loop.frameCount() << '\n';
    });
    addCommand("page", [this](const Args& a, const std::string&) {
        need(a, 0, "page");
        const auto& p = app_->pages.paginaCorrente();
        // An empty page name is printed as "none", so the answer always has a value after the
        // equals sign.
        out_ << "page=" << (p.empty() ? "none" : p) << '\n';
    });
    addCommand("goto", [this](const Args& a, const std::string&) {
        need(a, 1, "goto NAME");
        // Checked before the event starts, so an unknown name fails the command and leaves the
        // current page alone.
        if (!app_->pages.hasPage(a[0])) throw DriverError("no page named " + a[0]);
        headless_->loop.runEvent([&] { app_->pages.cambioSchermata(a[0]); });
    });
    addCommand("state", [this](const Args& a, const std::string&) {
        need(a, 1, "state FIELD");
        auto v = statoGet(app_->stato, a[0]);
        if (!v) throw DriverError("no state field named " + a[0]);
        out_ << a[0] << '=' << *v << '\n';
    });
    addCommand("set", [this](const Args& a, const std::string& rest) {
        if (a.empty()) throw DriverError("usage: set FIELD VALUE");
        // The value is cut from the raw text after the field name and one separator, not from the
        // split arguments, so inner spaces survive: "f a b" sets f to "a b", and "f" alone sets it
        // to an empty text. This is also why the argument count has no upper check.
        std::string value = rest.size() > a[0].size() ? rest.substr(a[0].size() + 1) : "";
        if (!statoSet(app_->stato, a[0], value))
            throw DriverError("cannot set " + a[0] + " to '" + value + "'");
    });
    addCommand("find", [this](const Args& a, const std::string&) {
        need(a, 1, "find NAME");
        auto o = headless_->stage.find(a[0]);
        // An absent object is an answer, not an error, so a script can check that something has
        // gone.
        if (!o) {
            out_ << a[0] << " absent\n";
            return;
        }
        // An object's x and y are relative to its parent, so the parent converts them; the root
        // has no parent and its values are used as they are.
        Point p = o->parent() ? o->parent()->localToContent(o->x, o->y) : Point{o->x, o->y};
        out_ << a[0] << " x=" << formatNumber(p.x) << " y=" << formatNumber(p.y)
             << " alpha=" << formatNumber(o->effectiveAlpha())
             << " visible=" << (visibleChain(*o) ? "true" : "false") << '\n';
    });
    addCommand("dump", [this](const Args& a, const std::string&) {
        need(a, 0, "dump");
        dumpTree(out_, headless_->stage.root(), 0);
    });
    addCommand("tap", [this](const Args& a, const std::string&) {
        need(a, 1, "tap NAME");
        auto o = object(a[0], true);
        // The centre is taken once, before the touch begins, so both phases hit the same point
        // even if the first one moves the object. No frame is run between them.
        Point c = centre(*o);
        headless_->stage.touch(TouchPhase::Began, c.x, c.y);
        headless_->stage.touch(TouchPhase::Ended, c.x, c.y);
    });
    addCommand("touch", [this](const Args& a, const std::string&) {
        need(a, 3, "touch began|moved|ended X Y");
        const TouchPhase phase = parsePhase(a[0]);
        headless_->stage.touch(phase, coordinate(a[1]), coordinate(a[2]));
    });
    addCommand("drag", [this](const Args& a, const std::string&) {
        need(a, 5, "drag X1 Y1 X2 Y2 FRAMES");
        // The numbers are all parsed before the touch begins; a bad one found later would leave a
        // touch that never ends.
        const double x1 = coordinate(a[0]), y1 = coordinate(a[1]);
        const double x2 = coordinate(a[2]), y2 = coordinate(a[3]);
        const int frames = parseWhole(a[4], 1, kMaxDragFrames, "the drag's frames");
        auto& stage = headless_->stage;
        stage.touch(TouchPhase::Began, x1, y1);
        for (int i = 1; i <= frames; ++i) {
            // The frame runs before each move, so the first move does not share a frame with the
            // start of the touch.
            nextFrame();
            // Dragging from x 0 to 100 in 4 frames moves to 25, 50, 75 and 100. The cast matters:
            // whole-number division would give 0 until the last step.
            double f = static_cast<double>(i) / frames;
            stage.touch(TouchPhase::Moved, x1 + (x2 - x1) * f, y1 + (y2 - y1) * f);
        }
        // The touch ends at the exact target given, in the same frame as the last move.
        stage.touch(TouchPhase::Ended, x2, y2);
    });
    addCommand("key", [this](const Args& a, const std::string&) {
        need(a, 1, "key NAME");
        headless_->loop.dispatchKey({a[0], true});
        headless_->loop.dispatchKey({a[0], false});
    });
    addCommand("wheel", [this](const Args& a, const std::string&) {
        need(a, 3, "wheel X Y NOTCHES");
        // Arguments are checked before dispatch, and the notches are limited to 100 either way.
        const double x = coordinate(a[0]), y = coordinate(a[1]);
        headless_->loop.dispatchWheel({x, y, parseNumberIn(a[2], -100, 100, "a number of notches")});
    });
    addCommand("alert", [this](const Args& a, const std::string&) {
        need(a, 0, "alert");
        const auto* al = headless_->alerts.current();
        if (!al) {
            out_ << "alert none\n";
            return;
        }
        out_ << "alert " << al->title << " | " << al->message;
        for (const auto& b : al->buttons) out_ << " | " << b;
        out_ << '\n';
    });
    addCommand("press", [this](const Args& a, const std::string&) {
        need(a, 1, "press N");
        const int n = parseWhole(a[0], 1, kMaxAlertButton, "the button number");
        bool ok = false;
        // The result comes out through ok, which is read right afterwards, so this depends on
        // runEvent calling the lambda before it returns.
        headless_->loop.runEvent([&] { ok = headless_->alerts.press(n); });
        if (!ok) throw DriverError("no alert button " + a[0]);
    });
    addCommand("file", [this](const Args& a, const std::string&) {
        need(a, 1, "file NAME");
        auto content = headless_->files.readDocument(a[0]);
        // A missing file and an empty one differ in the output: "NAME absent" against "NAME=".
        if (!content)
            out_ << a[0] << " absent\n";
        else
            out_ << a[0] << '=' << *content << '\n';
    });
    addCommand("analytics", [this](const Args& a, const std::string&) {
        need(a, 0, "analytics");
        for (const auto& e : headless_->analytics.takeNew())
            out_ << e.category << " | " << e.action << " | " << e.label << '\n';
    });
}

}  // namespace tizzo
