#include "http/parametri.h"

#include <charconv>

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
            auto valore = decodificaForm(eq == std::string_view::npos ? std::string_view()
                                                                      : coppia.substr(eq + 1));
            if (!nome || !valore) return false;
            valori_.emplace(std::move(*nome), std::move(*valore));
        }
        pos = amp + 1;
    }
    return true;
}

const std::string* Parametri::trova(const std::string& nome) const {
    auto it = valori_.find(nome);
    return it == valori_.end() ? nullptr : &it->second;
}

std::string Parametri::get(const std::string& nome) const {
    auto* v = trova(nome);
    return v ? *v : std::string();
}

bool testoValido(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            if (c < 0x20 && c != '\t' && c != '\n') return false;
            if (c == 0x7f) return false;
            ++i;
            continue;
        }
        int n;
        unsigned cp;
        if ((c & 0xe0) == 0xc0) {
            n = 1;
            cp = c & 0x1f;
        } else if ((c & 0xf0) == 0xe0) {
            n = 2;
            cp = c & 0x0f;
        } else if ((c & 0xf8) == 0xf0) {
            n = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        if (i + static_cast<std::size_t>(n) >= s.size()) return false;
        for (int k = 1; k <= n; ++k) {
            auto d = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if ((d & 0xc0) != 0x80) return false;
            cp = (cp << 6) | (d & 0x3f);
        }
        // Overlong forms, surrogates, beyond Unicode, and the two non-characters XML refuses.
        if ((n == 1 && cp < 0x80) || (n == 2 && cp < 0x800) || (n == 3 && cp < 0x10000))
            return false;
        if ((cp >= 0xd800 && cp <= 0xdfff) || cp > 0x10ffff || cp == 0xfffe || cp == 0xffff)
            return false;
        if (cp >= 0x80 && cp <= 0x9f) return false;
        i += static_cast<std::size_t>(n) + 1;
    }
    return true;
}

std::optional<std::int64_t> intero(std::string_view s, std::int64_t min, std::int64_t max) {
    if (s.empty() || s.size() > 20) return std::nullopt;
    std::int64_t v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
    if (v < min || v > max) return std::nullopt;
    return v;
}

}  // namespace tizzo::server
