#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace tizzo {

// Where a tween writes one property of its target, found once when the tween starts.
struct PropertySlot {
    double* value = nullptr;  // null: the property is read and written by name every frame
    bool unit = false;        // kept within 0..1 (opacity)
};

// Anything whose numeric properties can be read and written by name: what tweens animate.
class Tweenable {
public:
    virtual ~Tweenable() = default;
    virtual std::optional<double> getProperty(std::string_view name) const = 0;
    // Returns false when the object has no such property.
    virtual bool setProperty(std::string_view name, double value) = 0;
    // The field behind a property, for an object whose properties never go away; writing it
    // must be all that setProperty does (after the clamp of a unit value).
    virtual PropertySlot propertySlot(std::string_view) { return {}; }
};

// A plain record of named numbers (a timer's empty target, a fade's volume holder).
class PropertyObject : public Tweenable {
public:
    std::optional<double> getProperty(std::string_view name) const override {
        auto it = fields_.find(name);
        if (it == fields_.end()) return std::nullopt;
        return it->second;
    }
    bool setProperty(std::string_view name, double value) override {
        auto it = fields_.find(name);
        if (it == fields_.end())
            fields_.emplace(std::string(name), value);
        else
            it->second = value;
        return true;
    }
    // Fields are never removed and a map keeps its values in place.
    PropertySlot propertySlot(std::string_view name) override {
        auto it = fields_.find(name);
        if (it == fields_.end()) return {};
        return {&it->second, false};
    }

private:
    std::map<std::string, double, std::less<>> fields_;
};

}  // namespace tizzo
