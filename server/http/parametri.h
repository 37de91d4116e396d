#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "core/testo.h"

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

}  // namespace tizzo::server
