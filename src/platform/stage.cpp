/*
 * Turns touches in content coordinates into touch and tap events for scene objects, steps the
 * frame animations on each loop frame and finds objects by name. Began records the start point and
 * the tap candidates; the event then goes to the focused object or down the hit list, and Ended
 * may add a tap. Hit lists are made from the tree at each use, while the name index is kept until
 * the scene revision changes. Focus and tap candidates are weak references, so neither keeps an
 * object alive.
 */
#include "platform/stage.h"

#include <algorithm>
#include <cmath>

namespace tizzo {

namespace {

// Farthest the end of a tap may lie from its start, in content units: a move of (6, 8) is exactly
// 10 and passes, (8, 8) is about 11.3 and does not. The path in between is not measured.
constexpr double kTapTravel = 10.0;

// A hitTestable object takes touches even when hidden or fully transparent. A group that fails
// this test shuts out its whole subtree.
bool receivable(const DisplayObject& o) {
    return o.hitTestable || (o.visible && o.alpha > 0);
}

// The clip's x and y are its centre: with x 0 and w 100, local x from -50 to 50 is inside, edges
// included. A failed conversion counts as outside.
bool insideClip(const Group& g, double cx, double cy) {
    if (!g.clip) return true;
    bool ok = true;
    Point p = g.contentToLocal(cx, cy, &ok);
    const ClipRect& c = *g.clip;
    return ok && std::abs(p.x - c.x) <= c.w / 2 && std::abs(p.y - c.y) <= c.h / 2;
}

// Appends the objects under the point, topmost first; returns whether any was hit.
bool collect(const std::shared_ptr<DisplayObject>& o, double x, double y,
             std::vector<std::shared_ptr<DisplayObject>>& out) {
    if (!receivable(*o)) return false;
    if (o->kind() == ObjectKind::Group) {
        auto& g = static_cast<Group&>(*o);
        if (!insideClip(g, x, y)) return false;
        bool any = false;
        const auto& children = g.children();
        // Later children are drawn over earlier ones, so the walk goes backwards. The recursive
        // call stands before the ||, so siblings below a hit one are still collected.
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            any = collect(*it, x, y, out) || any;
        // The group comes after its children, so it is offered a touch only once they have passed
        // on it. With no child hit it is not listed at all.
        if (any) out.push_back(o);
        return any;
    }
    if (!hitTest(*o, x, y)) return false;
    out.push_back(o);
    return true;
}

}  // namespace

// Compares in the object's own space, so its bounds need no transforming. Edges count as inside; a
// failed conversion or missing bounds is a miss.
bool hitTest(const DisplayObject& o, double x, double y) {
    bool ok = true;
    Point p = o.contentToLocal(x, y, &ok);
    if (!ok) return false;
    double x0, y0, x1, y1;
    if (!o.localBounds(x0, y0, x1, y1)) return false;
    return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1;
}

Stage::Stage(EventLoop& loop, Assets& assets, TextMeasurer& measurer, double width, double height)
    : loop_(loop),
      assets_(assets),
      measurer_(measurer),
      width_(width),
      height_(height),
      root_(std::make_shared<Group>()) {
    root_->name = "stage";
    animations_ = loop_.onFrame([this](double) {
        // The walk calls nothing, so it needs no copy of any child list; the animations that
        // reached their last frame call back once every animation has stepped.
        std::vector<std::shared_ptr<FrameAnim>> due;
        stepAnimations(*root_, due);
        // The shared pointers keep each animation alive until its turn, even if an earlier
        // callback removes it from the scene.
        for (auto& a : due)
            if (a->onLastFrame) a->onLastFrame();
    });
}

std::shared_ptr<Group> Stage::newGroup(const std::string& name) {
    auto g = std::make_shared<Group>();
    g->name = name;
    return g;
}

std::shared_ptr<Image> Stage::newImage(const std::string& path) {
    return std::make_shared<Image>(path, assets_.imageSize(path));
}

std::shared_ptr<Rect> Stage::newRect(double w, double h, Colour fill) {
    return std::make_shared<Rect>(w, h, fill);
}

std::shared_ptr<Text> Stage::newText(const std::string& text, const std::string& font, double size,
                                     Colour colour) {
    return std::make_shared<Text>(measurer_, text, font, size, colour);
}

std::shared_ptr<FrameAnim> Stage::newFrameAnim(const std::vector<std::string>& paths,
                                               int displayFramesPerImage) {
    std::vector<Size> sizes;
    sizes.reserve(paths.size());
    for (const auto& p : paths) sizes.push_back(assets_.imageSize(p));
    return std::make_shared<FrameAnim>(paths, std::move(sizes), displayFramesPerImage);
}

void Stage::stepAnimations(DisplayObject& o, std::vector<std::shared_ptr<FrameAnim>>& due) {
    if (o.kind() == ObjectKind::FrameAnim) {
        auto& anim = static_cast<FrameAnim&>(o);
        if (anim.advance())
            due.push_back(std::static_pointer_cast<FrameAnim>(anim.shared_from_this()));
    } else if (o.kind() == ObjectKind::Group) {
        for (const auto& c : static_cast<Group&>(o).children()) stepAnimations(*c, due);
    }
}

// Starts at the root's children, so the root is never listed and its own clip and visibility are
// not tested.
std::vector<std::shared_ptr<DisplayObject>> Stage::hitList(double x, double y) const {
    std::vector<std::shared_ptr<DisplayObject>> out;
    const auto& children = root_->children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) collect(*it, x, y, out);
    return out;
}

void Stage::setFocus(DisplayObject* obj) {
    focus_ = obj ? obj->weak_from_this() : std::weak_ptr<DisplayObject>();
}

// A living focused object has the final say: if it returns false, nothing under the point is
// tried. If it has died, the hit list takes over.
bool Stage::dispatchTouchAt(const TouchEvent& e) {
    if (auto f = focus_.lock()) return f->dispatchTouch(e);
    for (auto& o : hitList(e.x, e.y))
        if (o->hasTouchListeners() && o->dispatchTouch(e)) return true;
    return false;
}

// A new observer replaces the current one. The handle clears the slot only while its own function
// is still there, so dropping an old handle leaves a newer observer in place.
Handle Stage::observeTouches(std::function<void(TouchPhase, double, double)> fn) {
    auto held = std::make_shared<std::function<void(TouchPhase, double, double)>>(std::move(fn));
    observer_ = held;
    std::weak_ptr<std::function<void(TouchPhase, double, double)>> weak = held;
    return Handle([this, weak] {
        if (observer_ == weak.lock()) observer_.reset();
    });
}

void Stage::touch(TouchPhase phase, double x, double y) {
    // While a game records, the scene hears whole content pixels, so its log holds exactly
    // what it saw (the window rounds them already; the driver and the bot may not).
    if (auto o = observer_) {
        x = std::round(x);
        y = std::round(y);
        (*o)(phase, x, y);
    }
    loop_.runEvent([&] {
        if (phase == TouchPhase::Began) {
            ++touchId_;
            startX_ = x;
            startY_ = y;
            focus_.reset();
            tapCandidates_.clear();
            // Candidates are gathered before any listener hears Began, so an object that appears
            // under the finger in response cannot take this touch's tap.
            for (auto& o : hitList(x, y))
                if (o->hasTapListeners()) tapCandidates_.push_back(o);
        }
        TouchEvent e{phase, x, y, startX_, startY_, touchId_, loop_.now()};
        dispatchTouchAt(e);
        if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
            // Released only after the dispatch above, so the focused object also hears the end of
            // its touch.
            focus_.reset();
            bool tap =
                phase == TouchPhase::Ended && std::hypot(x - startX_, y - startY_) <= kTapTravel;
            if (tap) {
                auto candidates = std::move(tapCandidates_);
                // The tap is tried even when a touch listener took Ended. It needs an object under
                // both the start and the end point, and passes to the next one down when
                // dispatchTap returns false.
                for (auto& o : hitList(x, y)) {
                    bool began = std::any_of(candidates.begin(), candidates.end(),
                                             [&](auto& w) { return w.lock() == o; });
                    if (began && o->dispatchTap(TapEvent{x, y})) break;
                }
            }
            tapCandidates_.clear();
        }
    });
}

// The index holds raw pointers, so they may be followed only while the recorded revision equals
// the scene's; find checks that first.
void Stage::rebuildIndex() const {
    byName_.clear();
    std::vector<const DisplayObject*> stack{root_.get()};
    // Pre-order, children in drawing order: the list of each name ends with the topmost.
    while (!stack.empty()) {
        const DisplayObject* o = stack.back();
        stack.pop_back();
        byName_[o->name].push_back(const_cast<DisplayObject*>(o));
        if (o->kind() == ObjectKind::Group) {
            const auto& c = static_cast<const Group&>(*o).children();
            // Pushed in reverse because the stack pops the last first: A, B, C go in as C, B, A
            // and come out in drawing order.
            for (auto it = c.rbegin(); it != c.rend(); ++it) stack.push_back(it->get());
        }
    }
    indexRevision_ = sceneRevision();
}

std::shared_ptr<DisplayObject> Stage::find(const std::string& name, bool onScreen) const {
    if (indexRevision_ != sceneRevision()) rebuildIndex();
    auto it = byName_.find(name);
    if (it == byName_.end()) return nullptr;
    // Topmost first: the last match in drawing order.
    for (auto o = it->second.rbegin(); o != it->second.rend(); ++o)
        if (!onScreen || (*o)->effectivelyVisible() || (*o)->hitTestable)
            return (*o)->shared_from_this();
    return nullptr;
}

}  // namespace tizzo
