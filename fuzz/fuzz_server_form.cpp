// The service's parameter readers on any text, each against a plain reference written here:
// percent-decoding of one form component, a whole form (a name seen twice keeps its first
// value), whole decimal numbers in a range, and the test of text an answer can carry back.
#include <charconv>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz_input.h"
#include "http/parametri.h"

using namespace tizzo;
using server::Parametri;

namespace {

int hexDigit(char c) {
    int v = -1;
    std::from_chars(&c, &c + 1, v, 16);  // leaves -1 on anything but a hex digit
    return v;
}

// '+' is a space; '%' needs two hex digits after it.
std::optional<std::string> referenceDecode(std::string_view s) {
    std::string out;
    std::size_t i = 0;
    while (i < s.size()) {
        if (s[i] != '%') {
            out += s[i] == '+' ? ' ' : s[i];
            ++i;
            continue;
        }
        if (s.size() - i < 3 || hexDigit(s[i + 1]) < 0 || hexDigit(s[i + 2]) < 0) return {};
        out += static_cast<char>(hexDigit(s[i + 1]) * 16 + hexDigit(s[i + 2]));
        i += 3;
    }
    return out;
}

std::string encode(std::string_view s) {
    static const char* kHex = "0123456789ABCDEF";
    std::string out;
    for (const char c : s) {
        const auto b = static_cast<unsigned char>(c);
        out += '%';
        out += kHex[b >> 4];
        out += kHex[b & 15];
    }
    return out;
}

// Pairs split on '&', empty ones skipped, the name up to the first '='.
std::optional<std::map<std::string, std::string>> referenceForm(std::string_view form) {
    std::map<std::string, std::string> out;
    for (std::size_t start = 0; start <= form.size();) {
        std::size_t end = form.find('&', start);
        if (end == std::string_view::npos) end = form.size();
        const std::string_view pair = form.substr(start, end - start);
        start = end + 1;
        if (pair.empty()) continue;
        const std::size_t eq = pair.find('=');
        auto name = referenceDecode(pair.substr(0, eq));
        auto value = referenceDecode(eq == std::string_view::npos ? "" : pair.substr(eq + 1));
        if (!name || !value) return {};
        out.emplace(*name, *value);  // the first value stays
    }
    return out;
}

// A leading '-', then digits only, at most 20 characters, the value within [min, max].
std::optional<std::int64_t> referenceNumber(std::string_view s, std::int64_t min,
                                            std::int64_t max) {
    if (s.empty() || s.size() > 20) return {};
    const bool negative = s[0] == '-';
    const std::string_view digits = s.substr(negative ? 1 : 0);
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos)
        return {};
    __int128 v = 0;
    for (const char c : digits) v = v * 10 + (c - '0');  // 20 digits fit in 128 bits
    if (negative) v = -v;
    if (v < min || v > max) return {};
    return static_cast<std::int64_t>(v);
}

// Well-formed UTF-8 (the shortest form, no surrogate, at most U+10FFFF) of characters XML
// can carry: no control character but tab and newline, no U+FFFE or U+FFFF.
bool referenceText(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        const int length = b < 0x80   ? 1
                           : b < 0xc2 ? 0
                           : b < 0xe0 ? 2
                           : b < 0xf0 ? 3
                           : b < 0xf5 ? 4
                                      : 0;
        if (length == 0 || s.size() - i < static_cast<std::size_t>(length)) return false;
        std::uint32_t cp = length == 1 ? b : b & (0xff >> (length + 1));
        for (int k = 1; k < length; ++k) {
            const auto c = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if (c < 0x80 || c > 0xbf) return false;
            cp = cp << 6 | (c & 0x3f);
        }
        const std::uint32_t shortest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < shortest[length] || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) return false;
        if ((cp < 0x20 && cp != '\t' && cp != '\n') || (cp >= 0x7f && cp <= 0x9f)) return false;
        if (cp == 0xfffe || cp == 0xffff) return false;
        i += static_cast<std::size_t>(length);
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string t = fuzz::text(data, size);

    const auto decoded = server::decodificaForm(t);
    fuzz::require(decoded == referenceDecode(t), "percent-decoding as the reference");
    if (decoded)
        fuzz::require(server::decodificaForm(encode(*decoded)) == decoded,
                      "every byte written as %XX reads back");

    Parametri p;
    const bool ok = p.aggiungiForm(t);
    const auto form = referenceForm(t);
    fuzz::require(ok == form.has_value(), "a form fails exactly on a malformed escape");
    if (ok) {
        fuzz::require(p.tutti() == *form, "the form's pairs, first value kept");
        std::string again;
        for (const auto& [name, value] : p.tutti())
            again += (again.empty() ? "" : "&") + encode(name) + "=" + encode(value);
        Parametri q;
        fuzz::require(q.aggiungiForm(again) && q.tutti() == p.tutti(), "a form written back");
        for (const auto& [name, value] : p.tutti())
            fuzz::require(p.ha(name) && p.get(name) == value, "each name finds its value");
    }

    constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
    for (const auto& [min, max] :
         {std::pair{kMin, kMax}, std::pair<std::int64_t, std::int64_t>{0, 10},
          std::pair<std::int64_t, std::int64_t>{-1, 1000000}})
        fuzz::require(server::intero(t, min, max) == referenceNumber(t, min, max),
                      "a number as the reference");

    fuzz::require(server::testoValido(t) == referenceText(t), "valid text as the reference");
    return 0;
}
