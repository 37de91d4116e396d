/*
 * Turns SDL mouse, text and key events into edits of the focused field, and paints the fields over
 * the scene. Text still being composed is kept apart from the field's own text: editing events
 * replace it, and committed text clears it before being typed. The painter splices it in at the
 * caret for display only, so an abandoned composition leaves the field unchanged.
 */
#include "platform/sdl/sdl_text_fields.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "platform/sdl/ttf_measurer.h"

namespace tizzo {

void SdlTextFields::keyboardShown(bool shown) {
    // Dropped on showing and hiding alike, so a half-finished composition cannot turn up in the
    // next field.
    composition_.clear();
    if (shown)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

bool SdlTextFields::handle(const SDL_Event& e, const ToContent& toContent, double cw, double ch) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN: {
            if (e.button.button != SDL_BUTTON_LEFT) return false;
            Point c = toContent(e.button.x, e.button.y);
            auto all = fields();
            // The newest field lies on top.
            for (auto it = all.rbegin(); it != all.rend(); ++it) {
                if ((*it)->onScreen(cw, ch) && (*it)->contains(c.x, c.y)) {
                    setFocus(*it);
                    return true;
                }
            }
            // A click that misses every field goes on to the app and leaves the focus as it was.
            return false;
        }
        case SDL_TEXTINPUT:
            if (!focused()) return false;
            // Without this the old composition would be drawn beside the committed text, and
            // handleKey would go on holding back the editing keys.
            composition_.clear();
            typeText(e.text.text);
            return true;
        case SDL_TEXTEDITING:
            if (!focused()) return false;
            composition_ = e.edit.text;
            return true;
        case SDL_KEYDOWN:
            return focused() && handleKey(e.key);
        case SDL_KEYUP:
            // The back key stays the app's even while a field is being edited.
            return focused() && e.key.keysym.sym != SDLK_ESCAPE && e.key.keysym.sym != SDLK_AC_BACK;
        default:
            return false;
    }
}

// Needs a focused field, which handle() checks first. Returning true uses the key up, even where
// it edits nothing; Escape and the back key return false and so reach the app.
bool SdlTextFields::handleKey(const SDL_KeyboardEvent& k) {
    auto f = focused();
    const SDL_Keycode sym = k.keysym.sym;
    const bool ctrl = (k.keysym.mod & KMOD_CTRL) != 0;
    const bool shift = (k.keysym.mod & KMOD_SHIFT) != 0;
    // While the input method composes, its own keys edit the composition.
    if (!composition_.empty()) return sym != SDLK_ESCAPE && sym != SDLK_AC_BACK;
    switch (sym) {
        case SDLK_BACKSPACE:
            backspace();
            return true;
        case SDLK_DELETE:
            deleteForward();
            return true;
        case SDLK_LEFT:
            f->editor().left();
            return true;
        case SDLK_RIGHT:
            f->editor().right();
            return true;
        case SDLK_HOME:
            f->editor().home();
            return true;
        case SDLK_END:
            f->editor().end();
            return true;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            submit();
            return true;
        case SDLK_v:
            // A plain v is used up here and its letter comes as text input. Ctrl+V falls through
            // and passes the Insert test below, since its key is not Insert; Insert itself pastes
            // only with Shift.
            if (!ctrl) return true;
            [[fallthrough]];
        case SDLK_INSERT:
            if (sym == SDLK_INSERT && !shift) return true;
            if (char* clip = SDL_GetClipboardText()) {
                typeText(clip);
                SDL_free(clip);
            }
            return true;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return false;
        default:
            // Letters arrive as text input; the key itself is used up.
            return true;
    }
}

namespace {

// Draws in white so that the colour modulation at painting time gives the field's exact colour.
// The caller must destroy the texture. Empty text gives null and a size of 0 by 0.
SDL_Texture* renderText(SDL_Renderer* r, TTF_Font* font, const std::string& text, int& w, int& h) {
    w = h = 0;
    if (text.empty()) return nullptr;
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), {255, 255, 255, 255});
    if (!s) return nullptr;
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
    w = s->w;
    h = s->h;
    SDL_FreeSurface(s);
    return t;
}

int textWidth(TTF_Font* font, const std::string& text) {
    int w = 0, h = 0;
    if (!text.empty()) TTF_SizeUTF8(font, text.c_str(), &w, &h);
    return w;
}

}  // namespace

void paintTextFields(SDL_Renderer* renderer, const TextFields& fields, FontLibrary& fonts,
                     const ViewTransform& view, double cw, double ch, bool caretOn,
                     const std::string& composition) {
    auto focus = fields.focused();
    SDL_Rect oldClip;
    SDL_RenderGetClipRect(renderer, &oldClip);
    // Read apart from the rectangle, because an empty rectangle alone would not tell whether
    // clipping was on.
    const bool hadClip = SDL_RenderIsClipEnabled(renderer);
    for (const auto& f : fields.fields()) {
        if (!f->onScreen(cw, ch)) continue;
        // Scaled before the face is opened, so glyphs are drawn at output size instead of being
        // stretched: size 20 at scale 1.5 opens at 30 pixels.
        const int px = fontPixelSize(f->fontSize * view.scale);
        TTF_Font* font = fonts.font(f->font, px, f->bold);
        if (!font) continue;
        Point c = f->contentPosition();
        // The field's position is its centre. With c.x 100, width 80, scale 2 and offsetX 10, the
        // box starts at (100 - 40) × 2 + 10 = 130 and is 160 wide.
        SDL_Rect box{
            static_cast<int>(std::lround((c.x - f->width / 2) * view.scale + view.offsetX)),
            static_cast<int>(std::lround((c.y - f->height / 2) * view.scale + view.offsetY)),
            static_cast<int>(std::lround(f->width * view.scale)),
            static_cast<int>(std::lround(f->height * view.scale))};
        const bool focused = f == focus;
        std::string shown = f->text();
        std::size_t caret = f->editor().caret();
        if (focused && !composition.empty()) {
            // The caret is used as a byte offset into the UTF-8 text, so it moves on by the
            // composition's size in bytes and ends up behind it.
            shown.insert(caret, composition);
            caret += composition.size();
        }
        int tw = 0, th = 0;
        SDL_Texture* t = renderText(renderer, font, shown, tw, th);
        // Measured from the text before the caret, composition included, so the bar lines up with
        // the drawn glyphs.
        const int caretX = textWidth(font, shown.substr(0, caret));
        // Centred while it fits; a longer one shows its start, or, while edited, scrolls so
        // that the caret stays in the box.
        int left = box.x + (box.w - tw) / 2;
        if (tw > box.w) {
            left = box.x;
            // With the box at 10, 100 wide, and caretX 130, the caret would fall at 140, past 108;
            // left becomes -22, which puts it at 108. With caretX 60 nothing scrolls.
            if (focused && left + caretX > box.x + box.w - 2) left = box.x + box.w - 2 - caretX;
        }
        // Keeps a text longer than the box from spilling over its edges.
        SDL_RenderSetClipRect(renderer, &box);
        const SDL_Colour col{static_cast<Uint8>(std::lround(f->colour.r * 255)),
                             static_cast<Uint8>(std::lround(f->colour.g * 255)),
                             static_cast<Uint8>(std::lround(f->colour.b * 255)),
                             static_cast<Uint8>(std::lround(f->colour.a * 255))};
        if (t) {
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            SDL_SetTextureColorMod(t, col.r, col.g, col.b);
            SDL_SetTextureAlphaMod(t, col.a);
            SDL_Rect dst{left, box.y + (box.h - th) / 2, tw, th};
            SDL_RenderCopy(renderer, t, nullptr, &dst);
            SDL_DestroyTexture(t);
        }
        if (focused && caretOn) {
            // Taken from the face, not from the text's height, which is 0 in an empty field where
            // the caret must still show.
            const int lineH = TTF_FontHeight(font);
            SDL_SetRenderDrawColor(renderer, col.r, col.g, col.b, col.a);
            SDL_Rect bar{left + caretX, box.y + (box.h - lineH) / 2,
                         std::max(2, static_cast<int>(std::lround(2 * view.scale))), lineH};
            SDL_RenderFillRect(renderer, &bar);
        }
    }
    // Null turns clipping off again, if it was off on entry.
    SDL_RenderSetClipRect(renderer, hadClip ? &oldClip : nullptr);
}

}  // namespace tizzo
