#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace tizzo {

// Anything whose numeric properties can be read and written by name: what tweens animate.
class Tweenable {
public:
    virtual ~Tweenable() = default;
    virtual std::optional<double> getProperty(std::string_view name) const = 0;
    // Returns false when the object has no such property.
    virtual bool setProperty(std::string_view name, double value) = 0;
};

// A plain record of named numbers (a timer's empty target, a fade's volume holder).
class PropertyObject : public Tweenable {
public:
    std::optional<double> getProperty(std::string_view name) const override {
        auto it = fields_.find(std::string(name));
        if (it == fields_.end()) return std::nullopt;
        return it->second;
    }
    bool setProperty(std::string_view name, double value) override {
        fields_[std::string(name)] = value;
        return true;
    }

private:
    std::map<std::string, double> fields_;
};

}  // namespace tizzo
