#pragma once

#include <memory>
#include <string>

#include "platform/handle.h"
#include "platform/scene.h"

namespace tizzo {

class App;

// The helpers with which pages build their screens; its plain text helpers (`split`,
// `to5Num`) are in rules/qv_testo.h.
namespace qv_util {

// Loads the picture `path` centred at (x, y); not inserted in any group.
std::shared_ptr<Image> creaImg(App& app, const std::string& path, double x, double y = 0);
// Loads the picture `path` centred at (x, y), gives it the debug name `name` (what a script
// finds or taps) and puts it at the top of `group`.
std::shared_ptr<Image> inserisciImg(App& app, Group& group, const std::string& path, double x,
                                    double y, const std::string& name = "");

// The press animation of buttons: down to 0.9 from 1 ms, back to 1 from 150 ms, 150 ms
// each. Page buttons pass their tween group and play the click (slot 3).
void animaPressione(App& app, const std::shared_ptr<DisplayObject>& button,
                    const std::string& group = "animGroupMoveConf", bool click = true);

// One-line text in the app's font (the font argument is ignored), placed at (x, y − 25)
// and shifted by half its width for "left"/"right".
std::shared_ptr<Text> testoSingolaRiga(App& app, const std::string& text, const std::string& font,
                                       double x, double y, Colour colour, const std::string& align,
                                       double size);
// Word-wrapped text: a group of one-line texts, no line wider than `width` (a single longer
// word stands alone on its line).
std::shared_ptr<Group> testoMultiriga(App& app, const std::string& text, const std::string& font,
                                      double x, double y, double width, Colour colour,
                                      const std::string& align, const std::string& anchor,
                                      double size, double lineHeight);
// Makes `button` a one-shot link to `pageName`; the registration goes into `owner`.
void tastizza(App& app, Scope& owner, const std::shared_ptr<DisplayObject>& button,
              const std::string& pageName, double halfWidth = 100, double halfHeight = 40);

std::string CodificaUTF8(const std::string& text);
std::string CodeToUTF8(unsigned code);
std::string urlencode(const std::string& text);

}  // namespace qv_util

// Digits drawn with the images of a digit style ("tipo1".."tipo4"), one every `step` units.
std::shared_ptr<Group> creaNumero(App& app, const std::string& text, const std::string& style,
                                  int align, double step);
}  // namespace tizzo
