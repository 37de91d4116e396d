/*
 * Draws a text as a row of pictures in a new group: the text is cut into characters, each is
 * turned into a picture code, and the pictures are set one per cell of width `step`.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "shell/app.h"
#include "shell/qv_util.h"

namespace tizzo {

namespace {

// Bytes of the character starting at `i`: a multi-byte UTF-8 letter counts as one.
std::size_t characterLength(const std::string& s, std::size_t i) {
    const auto lead = static_cast<unsigned char>(s[i]);
    std::size_t len = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    // A text cut off in mid-letter is not read past its end.
    len = std::min(len, s.size() - i);
    // A lead byte without its continuation bytes counts alone, so the caller still moves on
    // through malformed text.
    for (std::size_t k = 1; k < len; ++k)
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 1;
    return len;
}

// '7' gives "0007"; '.' and ' ' share one picture.
std::string codiceCifra(const std::string& ch) {
    if (ch.size() == 1) {
        const char c = ch[0];
        if (c >= '0' && c <= '9') return std::string("000") + c;
        switch (c) {
            case '/':
                return "0011";
            case ':':
                return "0012";
            case '+':
                return "0013";
            case '.':
            case ' ':
                return "0014";
            case 'p':
                return "0015";
            case 't':
                return "0016";
            default:
                break;
        }
    }
    // Characters without a picture of their own keep their name, padded like the others;
    // the asset check reports the picture as missing.
    return std::string(3, '0') + ch;
}

}  // namespace

std::shared_ptr<Group> creaNumero(App& app, const std::string& text, const std::string& style,
                                  int align, double step) {
    std::vector<std::string> chars;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t len = characterLength(text, i);
        chars.push_back(text.substr(i, len));
        i += len;
    }
    auto group = app.stage.newGroup();
    const double n = static_cast<double>(chars.size());
    for (std::size_t k = 0; k < chars.size(); ++k) {
        const double cell = static_cast<double>(k) * step;
        // x is relative to the group. Three characters at step 10 stand at -25, -15, -5 for align
        // -1, at -10, 0, 10 for align 0, and at 0, 10, 20 otherwise.
        double x = cell;
        if (align == -1)
            x = cell - n * step + step / 2;
        else if (align == 0)
            x = cell - n * step / 2 + step / 2;
        qv_util::inserisciImg(app, *group,
                              "image/numeri/" + style + "/numero_" + codiceCifra(chars[k]) + ".png",
                              x, 0);
    }
    return group;
}

}  // namespace tizzo
