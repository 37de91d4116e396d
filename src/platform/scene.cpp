/*
 * Keeps a tree of drawable nodes and answers where they lie, how visible they are and who takes a
 * touch. A group owns its children by shared pointer and each child points back plainly, so both
 * sides must change together. Points are converted by walking those back pointers, while bounds
 * grow from the leaves up. Changes to the tree's shape or order raise a shared revision counter;
 * moving or fading a node does not.
 */
#include "platform/scene.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <numbers>

namespace tizzo {

namespace {
constexpr double kDegToRad = std::numbers::pi / 180.0;
std::atomic<std::uint64_t> revision{0};
}  // namespace

std::uint64_t sceneRevision() {
    // Relaxed order is enough for a counter that is only compared; it makes no other write visible
    // to another thread.
    return revision.load(std::memory_order_relaxed);
}

void noteSceneChange() {
    revision.fetch_add(1, std::memory_order_relaxed);
}

bool DisplayObject::localBounds(double& x0, double& y0, double& x1, double& y1) const {
    Size s = size();
    x0 = -s.w / 2;
    y0 = -s.h / 2;
    x1 = s.w / 2;
    y1 = s.h / 2;
    return s.w > 0 || s.h > 0;
}

std::optional<double> DisplayObject::getProperty(std::string_view n) const {
    if (n == "x") return x;
    if (n == "y") return y;
    if (n == "xScale") return xScale;
    if (n == "yScale") return yScale;
    if (n == "rotation") return rotation;
    if (n == "alpha") return alpha;
    if (n == "width") return size().w;
    if (n == "height") return size().h;
    return std::nullopt;
}

bool DisplayObject::setProperty(std::string_view n, double v) {
    if (n == "x")
        x = v;
    else if (n == "y")
        y = v;
    else if (n == "xScale")
        xScale = v;
    else if (n == "yScale")
        yScale = v;
    else if (n == "rotation")
        rotation = v;
    else if (n == "alpha")
        alpha = std::clamp(v, 0.0, 1.0);
    else
        return false;
    return true;
}

PropertySlot DisplayObject::propertySlot(std::string_view n) {
    if (n == "x") return {&x, false};
    if (n == "y") return {&y, false};
    if (n == "xScale") return {&xScale, false};
    if (n == "yScale") return {&yScale, false};
    if (n == "rotation") return {&rotation, false};
    if (n == "alpha") return {&alpha, true};
    return {};  // the size is read-only
}

void DisplayObject::removeSelf() {
    // The parent may hold the last reference, so this object can be gone when the call returns.
    if (parent_) parent_->remove(this);
}

void DisplayObject::toFront() {
    if (!parent_) return;
    auto& c = parent_->children_;
    auto it =
        std::find_if(c.begin(), c.end(), [this](const ObjectPtr& p) { return p.get() == this; });
    if (it == c.end()) return;
    // Holds the object while it is out of the list; the parent may own it alone.
    ObjectPtr self = *it;
    c.erase(it);
    c.push_back(self);
    noteSceneChange();
}

void DisplayObject::toBack() {
    if (!parent_) return;
    auto& c = parent_->children_;
    auto it =
        std::find_if(c.begin(), c.end(), [this](const ObjectPtr& p) { return p.get() == this; });
    if (it == c.end()) return;
    ObjectPtr self = *it;
    c.erase(it);
    c.insert(c.begin(), self);
    noteSceneChange();
}

// Each step scales, then turns, then shifts, from this node up to the root. A point at x 5 in a
// node at x 10, inside a group at x 100 with scale 2, goes to 15 and then to 130.
Point DisplayObject::localToContent(double lx, double ly) const {
    double px = lx, py = ly;
    for (const DisplayObject* o = this; o; o = o->parent_) {
        double sx = px * o->xScale, sy = py * o->yScale;
        double r = o->rotation * kDegToRad;
        double rx = sx * std::cos(r) - sy * std::sin(r);
        double ry = sx * std::sin(r) + sy * std::cos(r);
        px = rx + o->x;
        py = ry + o->y;
    }
    return {px, py};
}

// Undoes localToContent() in reverse: root first, and at each node the shift, the turn, then the
// scale. In that example 130 becomes 15, then 5.
Point DisplayObject::contentToLocal(double cx, double cy, bool* ok) const {
    std::vector<const DisplayObject*> chain;
    for (const DisplayObject* o = this; o; o = o->parent_) chain.push_back(o);
    double px = cx, py = cy;
    bool good = true;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const DisplayObject* o = *it;
        double dx = px - o->x, dy = py - o->y;
        double r = -o->rotation * kDegToRad;
        double rx = dx * std::cos(r) - dy * std::sin(r);
        double ry = dx * std::sin(r) + dy * std::cos(r);
        // A zero scale has no inverse: the walk stops, `ok` turns false and the point stays in the
        // coordinates of this node's parent.
        if (o->xScale == 0 || o->yScale == 0) {
            good = false;
            break;
        }
        px = rx / o->xScale;
        py = ry / o->yScale;
    }
    if (ok) *ok = good;
    return {px, py};
}

bool DisplayObject::effectivelyVisible() const {
    for (const DisplayObject* o = this; o; o = o->parent_)
        if (!o->visible || o->alpha <= 0) return false;
    return true;
}

double DisplayObject::effectiveAlpha() const {
    double a = 1;
    for (const DisplayObject* o = this; o; o = o->parent_) a *= o->alpha;
    return a;
}

Handle DisplayObject::addTouchListener(TouchListener fn) {
    std::uint64_t id = nextListener_++;
    touch_.push_back({id, std::make_shared<TouchListener>(std::move(fn))});
    // Weak, so a handle may outlive its object. The object must already belong to a shared_ptr,
    // otherwise this pointer is empty and the handle removes nothing.
    std::weak_ptr<DisplayObject> weak = weak_from_this();
    return Handle([weak, id] {
        if (auto self = weak.lock())
            std::erase_if(self->touch_, [id](const auto& e) { return e.id == id; });
    });
}

Handle DisplayObject::addTapListener(TapListener fn) {
    std::uint64_t id = nextListener_++;
    tap_.push_back({id, std::make_shared<TapListener>(std::move(fn))});
    std::weak_ptr<DisplayObject> weak = weak_from_this();
    return Handle([weak, id] {
        if (auto self = weak.lock())
            std::erase_if(self->tap_, [id](const auto& e) { return e.id == id; });
    });
}

bool DisplayObject::dispatchTouch(const TouchEvent& e) {
    // Iterates over a copy, since a listener may add or remove entries as it runs. The id check
    // skips those removed meanwhile, and added ones wait for the next event; the copied shared_ptr
    // keeps a listener alive that drops itself.
    auto snapshot = touch_;
    for (auto& l : snapshot) {
        bool stillThere =
            std::any_of(touch_.begin(), touch_.end(), [&](const auto& x) { return x.id == l.id; });
        if (stillThere && (*l.fn)(e)) return true;
    }
    return false;
}

bool DisplayObject::dispatchTap(const TapEvent& e) {
    auto snapshot = tap_;
    for (auto& l : snapshot) {
        bool stillThere =
            std::any_of(tap_.begin(), tap_.end(), [&](const auto& x) { return x.id == l.id; });
        if (stillThere && (*l.fn)(e)) return true;
    }
    return false;
}

Size Group::size() const {
    double x0, y0, x1, y1;
    if (!localBounds(x0, y0, x1, y1)) return {};
    return {x1 - x0, y1 - y0};
}

bool DisplayObject::boundsInParent(double& x0, double& y0, double& x1, double& y1) const {
    double a, b, cc, d;
    if (!localBounds(a, b, cc, d)) return false;
    // Corners of the box in the parent's coordinates.
    const double r = rotation * kDegToRad;
    const double xs[4] = {a, cc, cc, a};
    const double ys[4] = {b, b, d, d};
    // Takes all four corners, as a turn or a negative scale moves the extremes: a 100 by 20 box at
    // (50, 50) turned by 90 degrees covers x 40 to 60 and y 0 to 100.
    for (int i = 0; i < 4; ++i) {
        const double sx = xs[i] * xScale, sy = ys[i] * yScale;
        const double px = sx * std::cos(r) - sy * std::sin(r) + x;
        const double py = sx * std::sin(r) + sy * std::cos(r) + y;
        if (i == 0) {
            x0 = x1 = px;
            y0 = y1 = py;
        } else {
            x0 = std::min(x0, px);
            x1 = std::max(x1, px);
            y0 = std::min(y0, py);
            y1 = std::max(y1, py);
        }
    }
    return true;
}

bool Group::localBounds(double& x0, double& y0, double& x1, double& y1) const {
    // The first child with bounds starts the box, so the group's origin is not included by
    // default. With none, the outputs stay unset and the result is false. Hidden children count
    // too.
    bool any = false;
    for (const auto& c : children_) {
        double a, b, cc, d;
        if (!c->boundsInParent(a, b, cc, d)) continue;
        if (!any) {
            x0 = a;
            y0 = b;
            x1 = cc;
            y1 = d;
            any = true;
        } else {
            x0 = std::min(x0, a);
            y0 = std::min(y0, b);
            x1 = std::max(x1, cc);
            y1 = std::max(y1, d);
        }
    }
    return any;
}

void Group::insert(const ObjectPtr& child) {
    insert(children_.size(), child);
}

void Group::insert(std::size_t index, const ObjectPtr& child) {
    if (!child || child.get() == this) return;
    // `child` may refer to the old parent's own list entry, which remove() erases; the copy keeps
    // the object alive.
    ObjectPtr keep = child;
    if (child->parent_) child->parent_->remove(child.get());
    // Clamped after the removal, which shortens the list when the parent is the same: with three
    // children, moving one to index 3 lands at 2, the top.
    index = std::min(index, children_.size());
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), keep);
    keep->parent_ = this;
    noteSceneChange();
}

void Group::remove(DisplayObject* child) {
    auto it = std::find_if(children_.begin(), children_.end(),
                           [child](const ObjectPtr& p) { return p.get() == child; });
    if (it == children_.end()) return;
    (*it)->parent_ = nullptr;
    children_.erase(it);
    noteSceneChange();
}

void Group::clear() {
    for (auto& c : children_) c->parent_ = nullptr;
    children_.clear();
    noteSceneChange();
}

// Counts the bytes that are not UTF-8 continuations, one per character: "é" at size 20 measures 11
// by 24.
Size FixedWidthMeasurer::measure(const std::string&, double size, const std::string& utf8) {
    std::size_t chars = 0;
    for (unsigned char c : utf8)
        if ((c & 0xC0) != 0x80) ++chars;
    return {static_cast<double>(chars) * size * 0.55, size * 1.2};
}

// The measurer is kept by pointer for later setText() calls, so it must outlive the text.
Text::Text(TextMeasurer& measurer, std::string text, std::string font, double fontSize, Colour c)
    : DisplayObject(ObjectKind::Text),
      colour(c),
      measurer_(&measurer),
      text_(std::move(text)),
      font_(std::move(font)),
      fontSize_(fontSize) {
    size_ = measurer_->measure(font_, fontSize_, text_);
}

void Text::setText(std::string t) {
    text_ = std::move(t);
    size_ = measurer_->measure(font_, fontSize_, text_);
}

FrameAnim::FrameAnim(std::vector<std::string> framePaths, std::vector<Size> sizes,
                     int displayFramesPerImage)
    : DisplayObject(ObjectKind::FrameAnim),
      paths_(std::move(framePaths)),
      sizes_(std::move(sizes)),
      perImage_(std::max(1, displayFramesPerImage)) {}

Size FrameAnim::size() const {
    if (sizes_.empty()) return {};
    // Frames count from 1: with 3 display frames per image, frames 1 to 3 give index 0 and 4 to 6
    // give index 1.
    return sizes_[static_cast<std::size_t>((frame_ - 1) / perImage_) % sizes_.size()];
}

void FrameAnim::setFrame(int f) {
    frame_ = std::clamp(f, 1, std::max(1, numFrames()));
}

bool FrameAnim::advance() {
    if (!playing_ || numFrames() == 0) return false;
    if (frame_ < numFrames()) {
        ++frame_;
    } else if (loop) {
        frame_ = 1;
    } else {
        // The last frame stays shown; stopping takes one step more and calls nothing.
        playing_ = false;
        return false;
    }
    return frame_ == numFrames() && onLastFrame;
}

void FrameAnim::step() {
    if (advance()) onLastFrame();
}

const std::string& FrameAnim::currentPath() const {
    static const std::string none;
    if (paths_.empty()) return none;
    return paths_[static_cast<std::size_t>((frame_ - 1) / perImage_) % paths_.size()];
}

}  // namespace tizzo
