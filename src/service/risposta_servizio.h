#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tizzo {

// A parsed answer of the web service: an element with its own text, attributes and child
// elements. Answers are read by position only (child k counted from 1), never by tag name.
struct RispostaServizio {
    std::string name;
    std::optional<std::string> value;  // absent when the element holds no text of its own
    std::map<std::string, std::string> properties;
    std::vector<RispostaServizio> child;

    // Child k (from 1), or null when there is none.
    const RispostaServizio* figlio(std::size_t k) const {
        return k >= 1 && k <= child.size() ? &child[k - 1] : nullptr;
    }
    // The text of child k, or "" when it or its text is absent.
    std::string valore(std::size_t k) const {
        const RispostaServizio* c = figlio(k);
        return c && c->value ? *c->value : std::string();
    }
    // The success test: child 1 exists and its text is exactly "True".
    bool successo() const { return valore(1) == "True"; }
    // Child k is "true" or "True": the one flag that the service writes either way (the
    // contest-code flag, child 7 of the login answers).
    bool vero(std::size_t k) const {
        const std::string v = valore(k);
        return v == "True" || v == "true";
    }
};

// Parses a body into its root element; nothing for a body that is empty, not XML, truncated
// or has no root element. Never throws; a pure function of its input (no state, no I/O), so
// a fuzzer can call it with any bytes.
std::optional<RispostaServizio> parseRisposta(std::string_view body);

}  // namespace tizzo
