/*
 * Adds commands that fill in, submit and list text fields. Both type and submit refuse a field
 * that is missing or off screen, then do their work inside one loop event. The fields command
 * lists what is there, on screen or not, and changes nothing.
 */
#include <memory>

#include "driver/driver.h"

namespace tizzo {

namespace {

std::shared_ptr<TextField> fieldOnScreen(Driver& d, const std::string& name) {
    auto& hp = d.headless();
    auto f = hp.textFields.find(name);
    if (!f) throw DriverError("no text field named " + name);
    if (!f->onScreen(hp.stage.width(), hp.stage.height()))
        throw DriverError("text field " + name + " is not on screen");
    return f;
}

// The characters of a UTF-8 text, one string each.
std::vector<std::string> characters(const std::string& utf8) {
    std::vector<std::string> out;
    // Bytes of the form 10xxxxxx continue a character, so C3 A8 becomes one string of two bytes.
    // The empty check keeps back() from being called before there is a first character.
    for (unsigned char c : validUtf8(utf8)) {
        if ((c & 0xC0) == 0x80 && !out.empty())
            out.back() += static_cast<char>(c);
        else
            out.emplace_back(1, static_cast<char>(c));
    }
    return out;
}

}  // namespace

void registerFieldCommands(Driver& d) {
    d.addCommand("type", [&d](const Driver::Args& a, const std::string& rest) {
        if (a.empty()) throw DriverError("usage: type FIELD TEXT");
        auto f = fieldOnScreen(d, a[0]);
        // runLine has stripped leading blanks, so rest begins with the field name; cutting from
        // rest instead of joining args keeps the spacing inside the text.
        std::string text = rest.substr(a[0].size());
        if (auto b = text.find_first_not_of(" \t"); b != std::string::npos)
            text.erase(0, b);
        else
            text.clear();
        d.headless().loop.runEvent([&] {
            d.headless().textFields.setFocus(f);
            // What it holds is selected, so the first letter typed replaces it.
            bool selection = !f->text().empty();
            f->editor().setText("");
            for (const auto& ch : characters(text)) {
                // The editor may refuse a character; only an accepted one raises Editing, so
                // typing "xy" raises it twice if both are taken.
                if (f->editor().insert(ch)) {
                    selection = false;
                    f->raise(TextFieldPhase::Editing);
                }
            }
            // Still true when old text was cleared but no character went in, as with an empty
            // TEXT. The clearing is then reported by one Editing event; a field that was already
            // empty raises none.
            if (selection) f->raise(TextFieldPhase::Editing);
        });
    });
    d.addCommand("submit", [&d](const Driver::Args& a, const std::string&) {
        if (a.size() != 1) throw DriverError("usage: submit FIELD");
        auto f = fieldOnScreen(d, a[0]);
        d.headless().loop.runEvent([&] {
            // Focus must come first, because submit() is not told which field is meant.
            d.headless().textFields.setFocus(f);
            d.headless().textFields.submit();
        });
    });
    d.addCommand("fields", [&d](const Driver::Args& a, const std::string&) {
        if (!a.empty()) throw DriverError("usage: fields");
        auto& hp = d.headless();
        for (const auto& f : hp.textFields.fields()) {
            Point c = f->contentPosition();
            d.out() << f->name << " x=" << formatNumber(c.x) << " y=" << formatNumber(c.y)
                    << " visible="
                    << (f->onScreen(hp.stage.width(), hp.stage.height()) ? "true" : "false")
                    << " value=\"" << f->text() << "\"\n";
        }
    });
}

}  // namespace tizzo
