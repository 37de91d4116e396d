#pragma once

#include <functional>
#include <string>
#include <vector>

namespace tizzo {

// Native alerts: shown over everything, answered later with the 1-based button index.
class Alerts {
public:
    virtual ~Alerts() = default;
    virtual void show(const std::string& title, const std::string& message,
                      const std::vector<std::string>& buttons,
                      std::function<void(int button)> onAnswer) = 0;
};

}  // namespace tizzo
