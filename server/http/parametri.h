#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace tizzo::server {

// The decoded parameters of one request: the query string, and for a POST the body read as
// a form. A name seen twice keeps its first value.
class Parametri {
public:
    // Decodes "a=1&b=x+y" ('+' is a space, %XX a byte). False on a malformed escape.
    bool aggiungiForm(std::string_view form);
    const std::string* trova(const std::string& nome) const;
    std::string get(const std::string& nome) const;
    bool ha(const std::string& nome) const { return trova(nome) != nullptr; }
    const std::map<std::string, std::string>& tutti() const { return valori_; }

private:
    std::map<std::string, std::string> valori_;
};

// Percent-decoding of one form component; nothing on a malformed escape.
std::optional<std::string> decodificaForm(std::string_view s);

// Whether `s` is well-formed UTF-8 without control characters other than tab and newline
// (nothing an answer could not carry back in XML).
bool testoValido(std::string_view s);

// A whole decimal number in [min, max], with no sign other than a leading '-', no spaces.
std::optional<std::int64_t> intero(std::string_view s, std::int64_t min, std::int64_t max);

}  // namespace tizzo::server
