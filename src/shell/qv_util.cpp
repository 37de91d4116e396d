/*
 * Builds images, text and buttons for the pages. Text passes through CodificaUTF8 before it is
 * drawn, then is placed by its centre and shifted by half its measured width, so alignment has to
 * wait until the string is final. The text functions leave insertion to the caller. A button set
 * up by tastizza ties its listener to the caller's scope and hands over to the page manager.
 */
#include "shell/qv_util.h"

#include <algorithm>
#include <cstdio>

#include "platform/utf8.h"
#include "rules/qv_testo.h"
#include "service/urlencode.h"
#include "shell/app.h"

namespace tizzo::qv_util {

namespace {

// Text objects sit 25 units above the y their callers give.
constexpr double kTextRaise = 25;

// Callers pass components from 0 to 1, or 255 for a full one.
Colour normalise(Colour c) {
    // Anything above 1 becomes 1, so 255 means full but 128 does too: components on a 0 to 255
    // scale are not converted.
    auto clamp = [](double v) { return std::clamp(v, 0.0, 1.0); };
    return {clamp(c.r), clamp(c.g), clamp(c.b), clamp(c.a)};
}

// Shifts a text placed by its centre so that its left or right edge lies at its x.
void allinea(Text& t, const std::string& align) {
    // With x 200 and a width of 80, "right" moves the centre to 160, which puts the right edge at
    // 200.
    if (align == "right")
        t.x -= t.size().w / 2;
    else if (align == "left")
        t.x += t.size().w / 2;
}

bool isAccentedLatin1(unsigned char c) {
    static const unsigned char kLetters[] = {224, 232, 233, 236, 242, 249, 192, 193,
                                             200, 201, 204, 205, 210, 211, 217, 218};
    return std::find(std::begin(kLetters), std::end(kLetters), c) != std::end(kLetters);
}

}  // namespace

std::shared_ptr<Image> creaImg(App& app, const std::string& path, double x, double y) {
    auto img = app.stage.newImage(path);
    img->x = x;
    img->y = y;
    return img;
}

std::shared_ptr<Image> inserisciImg(App& app, Group& group, const std::string& path, double x,
                                    double y, const std::string& name) {
    auto img = creaImg(app, path, x, y);
    img->name = name;
    group.insert(img);
    return img;
}

void animaPressione(App& app, const std::shared_ptr<DisplayObject>& button,
                    const std::string& group, bool click) {
    if (click) app.sounds.playAudio(3);
    TweenParams down;
    down.props = {{"xScale", 0.9}, {"yScale", 0.9}};
    down.time = 150;
    down.delay = 1;
    down.transition = easing::inOutQuad;
    down.group = group;
    // Both tweens are queued at once, so the return to full size does not wait for the touch to
    // end.
    app.ctrans.to(button, std::move(down));
    TweenParams up;
    up.props = {{"xScale", 1}, {"yScale", 1}};
    up.time = 150;
    up.delay = 150;
    up.transition = easing::inOutQuad;
    up.group = group;
    app.ctrans.to(button, std::move(up));
}

std::shared_ptr<Text> testoSingolaRiga(App& app, const std::string& text, const std::string&,
                                       double x, double y, Colour colour, const std::string& align,
                                       double size) {
    auto t = app.stage.newText(CodificaUTF8(text), app.stato.font, size, normalise(colour));
    t->x = x;
    t->y = y - kTextRaise;
    allinea(*t, align);
    return t;
}

// Fills each line greedily: a word is added, the line measured, and the word taken off again if it
// no longer fits. The returned group is not inserted anywhere.
std::shared_ptr<Group> testoMultiriga(App& app, const std::string& text, const std::string&,
                                      double x, double y, double width, Colour colour,
                                      const std::string& align, const std::string& anchor,
                                      double size, double lineHeight) {
    auto group = app.stage.newGroup();
    const Colour c = normalise(colour);
    int lines = 0;
    std::shared_ptr<Text> line;
    auto nuovaRiga = [&](const std::string& word) {
        ++lines;
        line = app.stage.newText(word, app.stato.font, size, c);
        line->x = x;
        line->y = y + (lines - 1) * lineHeight - kTextRaise;
        group->insert(line);
    };
    for (const auto& word : split(CodificaUTF8(text), ' ')) {
        if (!line) {
            nuovaRiga(word);
        } else {
            line->setText(line->text() + " " + word);
            if (line->size().w > width) {
                std::string kept = line->text();
                kept.erase(kept.rfind(' '));
                line->setText(kept);
                // Aligned only when the line is complete, as the shift depends on its final width.
                allinea(*line, align);
                nuovaRiga(word);
            }
        }
        // A word wider than the whole width has no space to break at: it keeps its line
        // to itself, and the next word starts a new one.
        if (line->size().w > width) {
            allinea(*line, align);
            line.reset();
        }
    }
    if (line) allinea(*line, align);

    // The anchor uses the height of the whole group. With size 20 and h 100, "middle" moves it by
    // -40, "bottom" by -90 and "top" by 10; another value leaves it in place.
    const double h = group->size().h;
    if (anchor == "middle")
        group->y += size / 2 - h / 2;
    else if (anchor == "bottom")
        group->y += size / 2 - h;
    else if (anchor == "top")
        group->y += size / 2;
    return group;
}

void tastizza(App& app, Scope& owner, const std::shared_ptr<DisplayObject>& button,
              const std::string& pageName, double, double) {
    // The listener drops its own registration after the first use; the owner's handle
    // drops it when the page goes first.
    auto registration = std::make_shared<Handle>();
    std::weak_ptr<DisplayObject> weakButton = button;
    // Weak, because the listener would otherwise own the handle that owns the listener.
    std::weak_ptr<Handle> weakRegistration = registration;
    *registration = button->addTouchListener(
        [&app, weakButton, weakRegistration, pageName](const TouchEvent& e) {
            // A touch during a pause is left alone and does not use up the link.
            if (app.stato.inpausa) return false;
            auto self = weakButton.lock();
            if (!self) return false;
            if (e.phase == TouchPhase::Began) {
                animaPressione(app, self, "", false);
            } else if (e.phase == TouchPhase::Ended) {
                if (auto r = weakRegistration.lock()) r->reset();
                app.pages.cambioSchermata(pageName);
            }
            return true;
        });
    // This closure holds the only lasting strong reference to the registration, so the link works
    // only as long as `owner` keeps it.
    owner += Handle([registration] { registration->reset(); });
}

// Accepts UTF-8, single-byte accented letters or a mix. UTF-8 sequences are copied whole, so text
// that has been converted already passes through unchanged; a byte that fits no case is copied as
// it is.
std::string CodificaUTF8(const std::string& text) {
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            out += text[i++];
        } else if (std::size_t len = utf8SequenceAt(text, i)) {
            // Already UTF-8: its bytes are not letters of their own.
            out.append(text, i, len);
            i += len;
        } else if (isAccentedLatin1(c)) {
            out += CodeToUTF8(c);
            ++i;
        } else {
            out += text[i++];
        }
    }
    return out;
}

// Covers codes up to 0xFFFF; a higher one gives an empty string. For 232, 232 >> 6 is 3, giving
// 0xC3, and 232 & 0x3F is 0x28, giving 0xA8.
std::string CodeToUTF8(unsigned code) {
    std::string s;
    if (code <= 0x7F) {
        s += static_cast<char>(code);
    } else if (code <= 0x7FF) {
        s += static_cast<char>(0xC0 | (code >> 6));
        s += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code <= 0xFFFF) {
        s += static_cast<char>(0xE0 | (code >> 12));
        s += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (code & 0x3F));
    }
    return s;
}

std::string urlencode(const std::string& text) {
    // The qualified name reaches the function in tizzo; unqualified, this would call itself.
    return tizzo::urlencode(text);
}

}  // namespace tizzo::qv_util
