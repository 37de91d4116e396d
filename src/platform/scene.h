#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/handle.h"
#include "platform/tweenable.h"

namespace tizzo {

class Group;
class Assets;
class TextMeasurer;

struct Colour {
    double r = 1, g = 1, b = 1, a = 1;
};

struct Size {
    double w = 0, h = 0;
};

struct Point {
    double x = 0, y = 0;
};

enum class TouchPhase { Began, Moved, Ended, Cancelled };

struct TouchEvent {
    TouchPhase phase = TouchPhase::Began;
    double x = 0, y = 0;            // content coordinates
    double xStart = 0, yStart = 0;  // where this touch began
    std::uint64_t id = 0;           // one id per finger contact
    double time = 0;
};

struct TapEvent {
    double x = 0, y = 0;
};

// Returns true when the listener consumed the touch; an unconsumed touch goes on to the
// next object down the stack.
using TouchListener = std::function<bool(const TouchEvent&)>;
using TapListener = std::function<bool(const TapEvent&)>;

enum class ObjectKind { Group, Image, Rect, Text, FrameAnim };

// Counts every change of any scene tree's shape or of an object's name, so that an index of
// the tree knows when it is out of date.
std::uint64_t sceneRevision();
void noteSceneChange();

// An object's debug name: a string that notes each change of itself.
class ObjectName : public std::string {
public:
    using std::string::string;
    ObjectName() = default;
    ObjectName(const ObjectName&) = default;
    ObjectName(const std::string& s) : std::string(s) {}
    ObjectName& operator=(const ObjectName& o) { return assign(o); }
    ObjectName& operator=(const std::string& s) { return assign(s); }
    ObjectName& operator=(std::string&& s) {
        std::string::operator=(std::move(s));
        noteSceneChange();
        return *this;
    }
    ObjectName& operator=(const char* s) { return assign(std::string(s)); }
    ObjectName& operator+=(const std::string& s) {
        std::string::operator+=(s);
        noteSceneChange();
        return *this;
    }

private:
    ObjectName& assign(const std::string& s) {
        std::string::operator=(s);
        noteSceneChange();
        return *this;
    }
};

// A node of the scene graph, placed by its centre. Coordinates are those of the parent.
class DisplayObject : public Tweenable, public std::enable_shared_from_this<DisplayObject> {
public:
    ~DisplayObject() override = default;

    // Asked of every object on every pass over the tree: kept, not computed.
    ObjectKind kind() const { return kind_; }
    // Unscaled size of the object's own content (a group: the bounds of its children).
    virtual Size size() const = 0;
    // Unscaled bounds in the object's local coordinates (centred for leaf objects).
    virtual bool localBounds(double& x0, double& y0, double& x1, double& y1) const;
    // The same box in the parent's coordinates: placed, scaled and turned as the object is.
    bool boundsInParent(double& x0, double& y0, double& x1, double& y1) const;

    std::optional<double> getProperty(std::string_view name) const override;
    bool setProperty(std::string_view name, double value) override;
    PropertySlot propertySlot(std::string_view name) override;

    Group* parent() const { return parent_; }
    void removeSelf();
    void toFront();
    void toBack();

    Point localToContent(double lx, double ly) const;
    Point contentToLocal(double cx, double cy, bool* ok = nullptr) const;
    // Visible on screen: itself and every ancestor visible with some opacity.
    bool effectivelyVisible() const;
    double effectiveAlpha() const;

    [[nodiscard]] Handle addTouchListener(TouchListener fn);
    [[nodiscard]] Handle addTapListener(TapListener fn);
    bool hasTouchListeners() const { return !touch_.empty(); }
    bool hasTapListeners() const { return !tap_.empty(); }
    bool dispatchTouch(const TouchEvent& e);
    bool dispatchTap(const TapEvent& e);

    ObjectName name;
    double x = 0, y = 0;
    double xScale = 1, yScale = 1;
    double rotation = 0;  // degrees, clockwise
    double alpha = 1;
    bool visible = true;
    // Receives touches even while invisible or transparent (an invisible touch zone).
    bool hitTestable = false;

protected:
    explicit DisplayObject(ObjectKind kind) : kind_(kind) {}
    friend class Group;
    Group* parent_ = nullptr;

private:
    ObjectKind kind_;
    template <typename L>
    struct ListenerEntry {
        std::uint64_t id;
        std::shared_ptr<L> fn;
    };
    std::uint64_t nextListener_ = 1;
    std::vector<ListenerEntry<TouchListener>> touch_;
    std::vector<ListenerEntry<TapListener>> tap_;
};

using ObjectPtr = std::shared_ptr<DisplayObject>;

struct ClipRect {
    double x = 0, y = 0, w = 0, h = 0;  // local coordinates, centred at (x, y)
};

class Group : public DisplayObject {
public:
    Group() : DisplayObject(ObjectKind::Group) {}
    Size size() const override;
    bool localBounds(double& x0, double& y0, double& x1, double& y1) const override;

    // Adds at the top of the group (or at `index`, 0 = bottom); an object has one parent.
    void insert(const ObjectPtr& child);
    void insert(std::size_t index, const ObjectPtr& child);
    void remove(DisplayObject* child);
    void clear();
    const std::vector<ObjectPtr>& children() const { return children_; }
    std::size_t numChildren() const { return children_.size(); }

    // A clip mask: only what lies inside the rectangle is drawn and touched.
    std::optional<ClipRect> clip;

private:
    friend class DisplayObject;
    std::vector<ObjectPtr> children_;
};

class Image : public DisplayObject {
public:
    Image(std::string path, Size natural)
        : DisplayObject(ObjectKind::Image), path_(std::move(path)), natural_(natural) {}
    Size size() const override { return natural_; }
    const std::string& path() const { return path_; }

private:
    std::string path_;
    Size natural_;
};

class Rect : public DisplayObject {
public:
    Rect(double w, double h, Colour fill)
        : DisplayObject(ObjectKind::Rect), w_(w), h_(h), fill(fill) {}
    Size size() const override { return {w_, h_}; }
    void resize(double w, double h) {
        w_ = w;
        h_ = h;
    }

private:
    double w_, h_;

public:
    Colour fill;
};

// Text measurement comes from the backend (the real font), so wrapping is the same
// headless and in the window.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    virtual Size measure(const std::string& font, double size, const std::string& utf8) = 0;
};

// A rough measurer for tests that need no font.
class FixedWidthMeasurer : public TextMeasurer {
public:
    Size measure(const std::string& font, double size, const std::string& utf8) override;
};

class Text : public DisplayObject {
public:
    Text(TextMeasurer& measurer, std::string text, std::string font, double fontSize,
         Colour colour);
    Size size() const override { return size_; }
    const std::string& text() const { return text_; }
    void setText(std::string t);
    const std::string& font() const { return font_; }
    double fontSize() const { return fontSize_; }
    Colour colour;

private:
    TextMeasurer* measurer_;
    std::string text_, font_;
    double fontSize_;
    Size size_;
};

// A picture that shows one of several numbered images. Frames count from 1; the sequence
// may show each image for several display frames.
class FrameAnim : public DisplayObject {
public:
    FrameAnim(std::vector<std::string> framePaths, std::vector<Size> sizes,
              int displayFramesPerImage = 1);
    Size size() const override;

    int numFrames() const { return static_cast<int>(paths_.size()) * perImage_; }
    // One display frame forward without the callback; true when `onLastFrame` is due.
    bool advance();
    int frame() const { return frame_; }
    void setFrame(int f);
    void play() { playing_ = true; }
    void pause() { playing_ = false; }
    bool playing() const { return playing_; }
    // Called once per display frame while the object is in the stage.
    void step();
    const std::string& currentPath() const;
    const std::vector<std::string>& paths() const { return paths_; }
    // Called each time the animation reaches its last frame.
    std::function<void()> onLastFrame;
    bool loop = true;

private:
    std::vector<std::string> paths_;
    std::vector<Size> sizes_;
    int perImage_;
    int frame_ = 1;
    bool playing_ = false;
};

}  // namespace tizzo
