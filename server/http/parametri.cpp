/*
 * Decodes form text into name and value pairs and looks them up. The text is split at '&' and '='
 * while still encoded, and each piece is decoded afterwards, so an escaped separator stays part of
 * its name or value.
 */
#include "http/parametri.h"

namespace tizzo::server {

namespace {
int esadecimale(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

std::optional<std::string> decodificaForm(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%') {
            // Both digits must be present: "%4" is refused, while "%41" gives 4 * 16 + 1 = 65, the
            // letter A.
            if (i + 2 >= s.size()) return std::nullopt;
            int h = esadecimale(s[i + 1]), l = esadecimale(s[i + 2]);
            if (h < 0 || l < 0) return std::nullopt;
            out += static_cast<char>(h * 16 + l);
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

bool Parametri::aggiungiForm(std::string_view form) {
    std::size_t pos = 0;
    while (pos <= form.size()) {
        std::size_t amp = form.find('&', pos);
        if (amp == std::string_view::npos) amp = form.size();
        std::string_view coppia = form.substr(pos, amp - pos);
        if (!coppia.empty()) {
            std::size_t eq = coppia.find('=');
            auto nome = decodificaForm(coppia.substr(0, eq));
            // A name without '=' is stored with an empty value, so ha() is true for it.
            auto valore = decodificaForm(eq == std::string_view::npos ? std::string_view()
                                                                      : coppia.substr(eq + 1));
            // Pairs read before the malformed one stay stored.
            if (!nome || !valore) return false;
            valori_.emplace(std::move(*nome), std::move(*valore));
        }
        // After the last pair this is one past the size, which ends the loop.
        pos = amp + 1;
    }
    return true;
}

// The pointer refers into the map, so it must not outlive this object.
const std::string* Parametri::trova(const std::string& nome) const {
    auto it = valori_.find(nome);
    return it == valori_.end() ? nullptr : &it->second;
}

std::string Parametri::get(const std::string& nome) const {
    auto* v = trova(nome);
    return v ? *v : std::string();
}

}  // namespace tizzo::server
