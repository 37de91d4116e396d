/*
 * Checks text entry at three levels. LineEditor holds the text and a caret that counts bytes but
 * moves by whole UTF-8 characters. TextFields passes typing to the one field with the focus and
 * reports through that field's listener. SdlTextFields turns SDL mouse, text and key events into
 * such edits, and its handle() returns whether it took the event, so the tests also see what is
 * left for the rest of the app.
 */
#include "platform/text_field.h"

#include <gtest/gtest.h>

#include "platform/line_editor.h"
#include "platform/sdl/offscreen_canvas.h"
#include "platform/sdl/sdl_text_fields.h"

namespace tizzo {
namespace {

TEST(LineEditor, EditsByCharacterNotByByte) {
    LineEditor e;
    e.setText("Anna B&B=è");
    EXPECT_EQ(e.caret(), e.text().size());
    // "è" is two bytes: one backspace takes both.
    EXPECT_TRUE(e.backspace());
    EXPECT_EQ(e.text(), "Anna B&B=");
    e.insert("\xe2\x82\xac");  // the euro sign, three bytes
    e.left();
    // The caret stood at byte 12 after the euro sign; one step left skips its three bytes and
    // lands on 9.
    EXPECT_EQ(e.caret(), std::string("Anna B&B=").size());
    EXPECT_TRUE(e.deleteForward());
    EXPECT_EQ(e.text(), "Anna B&B=");
    e.setText("aèb");
    e.home();
    e.right();
    e.right();
    EXPECT_EQ(e.caret(), 3u);  // after "a" (1) and "è" (2)
    e.insert("x");
    EXPECT_EQ(e.text(), "aèxb");
    e.end();
    // Deleting forward at the end, or backwards at the start, changes nothing and returns false.
    EXPECT_FALSE(e.deleteForward());
    e.home();
    EXPECT_FALSE(e.backspace());
}

TEST(LineEditor, PasteKeepsOneLineOfValidTextAndNumberFieldsKeepDigits) {
    struct Case {
        bool digits;
        std::string pasted, expected;
    };
    const Case cases[] = {
        {false, "anna\r\n.rossi@example.com\t", "anna.rossi@example.com"},
        {false, "ok\xff\xfe!", "ok!"},       // bytes that are no UTF-8 are dropped
        {false, "\xc3", ""},                 // a cut-off sequence too
        {true, "07/03/1990 è", "07031990"},  // digits only
        {true, "abc", ""},
    };
    for (const auto& c : cases) {
        LineEditor e(c.digits);
        // insert() returns whether anything was left after filtering, so a paste with no usable
        // character counts as no change.
        EXPECT_EQ(e.insert(c.pasted), !c.expected.empty()) << c.pasted;
        EXPECT_EQ(e.text(), c.expected) << c.pasted;
    }
}

TEST(TextFields, FocusRaisesBeganAndEndedAndEditsRaiseEditing) {
    TextFields fields;
    auto a = fields.create("a", 380, 70, KeyboardKind::Email);
    auto b = fields.create("b", 80, 70, KeyboardKind::Number);
    std::vector<std::string> seen;
    auto listen = [&seen](const std::string& n) {
        return [&seen, n](const TextFieldEvent& e) {
            // Indexed by the phase's numeric value, so the names must stay in the order of
            // TextFieldPhase.
            static const char* names[] = {"began", "editing", "submitted", "ended"};
            seen.push_back(n + ":" + names[static_cast<int>(e.phase)] + ":" + e.text);
        };
    };
    a->listener = listen("a");
    b->listener = listen("b");
    fields.typeText("ignored");  // nothing has the focus
    fields.setFocus(a);
    fields.typeText("x");
    fields.backspace();
    fields.backspace();  // nothing left: no event
    fields.submit();
    // Moving the focus ends the old field before the new one begins, so "a:ended" comes before
    // "b:began".
    fields.setFocus(b);
    // The letter is filtered out and the rest goes in as one edit, so there is a single event,
    // with "12".
    fields.typeText("1a2");
    fields.typeText("z");  // filtered away: no change, no event
    fields.hideKeyboard();
    EXPECT_EQ(seen,
              (std::vector<std::string>{"a:began:", "a:editing:x", "a:editing:", "a:submitted:",
                                        "a:ended:", "b:began:", "b:editing:12", "b:ended:12"}));
    EXPECT_EQ(fields.focused(), nullptr);
}

TEST(TextFields, MoveWithTheirGroupAndAreOnScreenOnlyInsideTheContentArea) {
    TextFields fields;
    auto g = std::make_shared<Group>();
    auto f = fields.create("f", 380, 70, KeyboardKind::Default);
    f->x = 758;
    f->y = 105;
    EXPECT_FALSE(f->onScreen(1316, 640));  // in no group
    f->insertInto(g);
    EXPECT_TRUE(f->onScreen(1316, 640));
    g->y = -1000;
    // The group's offset adds to the field's own: 105 - 1000 = -895.
    EXPECT_EQ(f->contentPosition().y, -895);
    EXPECT_FALSE(f->onScreen(1316, 640));
    g->y = 0;
    g->visible = false;
    EXPECT_FALSE(f->onScreen(1316, 640));
    g->visible = true;
    // The field is 380 wide and centred on x, so it now spans -1190 to -810, wholly left of the
    // content.
    f->x = -1000;
    EXPECT_FALSE(f->onScreen(1316, 640));
    // This was the last owning pointer: neither the group nor the TextFields list keeps a field
    // alive.
    f.reset();
    EXPECT_TRUE(fields.fields().empty());
}

// The desktop widget, fed SDL events as the window loop would.
struct DesktopField : ::testing::Test {
    // Declared first, because the two fields below are created from it.
    SdlTextFields fields;
    std::shared_ptr<Group> group = std::make_shared<Group>();
    std::shared_ptr<TextField> mail = fields.create("mail", 380, 70, KeyboardKind::Email);
    std::shared_ptr<TextField> day = fields.create("day", 80, 70, KeyboardKind::Number);
    int editing = 0;

    void SetUp() override {
        useHeadlessSdl();
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        for (auto& f : {mail, day}) {
            f->insertInto(group);
            f->listener = [this](const TextFieldEvent& e) {
                if (e.phase == TextFieldPhase::Editing) ++editing;
            };
        }
        mail->x = 758;
        mail->y = 105;
        day->x = 583;
        day->y = 300;
    }
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
    bool send(const SDL_Event& e) {
        return fields.handle(
            e,
            [](int x, int y) {
                return Point{double(x), double(y)};
            },
            1316, 640);
    }
    bool click(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        return send(e);
    }
    bool text(const char* utf8) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        // SDL's text buffer has a fixed size, so longer input would be cut to fit.
        SDL_strlcpy(e.text.text, utf8, sizeof e.text.text);
        return send(e);
    }
    bool key(SDL_Keycode k, Uint16 mod = 0) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = k;
        e.key.keysym.mod = mod;
        return send(e);
    }
};

TEST_F(DesktopField, AClickFocusesTheFieldAndKeysEditIt) {
    EXPECT_FALSE(text("lost"));     // no focus: the app sees the event
    EXPECT_FALSE(click(100, 100));  // outside every field
    EXPECT_TRUE(click(758, 105));
    EXPECT_EQ(fields.focused(), mail);
    EXPECT_TRUE(text("anna"));
    EXPECT_TRUE(text("è"));
    EXPECT_TRUE(key(SDLK_BACKSPACE));
    EXPECT_EQ(mail->text(), "anna");
    key(SDLK_HOME);
    key(SDLK_DELETE);
    key(SDLK_END);
    text("!");
    key(SDLK_LEFT);
    key(SDLK_LEFT);
    text("-");
    // Home and Delete leave "nna", End and "!" make "nna!", and two steps left put the dash before
    // the last "a".
    EXPECT_EQ(mail->text(), "nn-a!");
    // Six changes: "anna", "è", Backspace, Delete, "!" and "-". Home, End and Left move the caret
    // and raise nothing.
    EXPECT_EQ(editing, 6);
    EXPECT_FALSE(key(SDLK_ESCAPE));  // still the back key
}

TEST_F(DesktopField, PasteGoesInAtTheCaretAndNumberFieldsTakeDigitsOnly) {
    ASSERT_EQ(SDL_SetClipboardText("rossi@example.com\n"), 0) << SDL_GetError();
    click(758, 105);
    // Leaves the caret after the dot, where the paste goes in; the clipboard's closing newline is
    // dropped.
    text("anna.");
    key(SDLK_v, KMOD_LCTRL);
    EXPECT_EQ(mail->text(), "anna.rossi@example.com");
    key(SDLK_v);  // a plain v is a letter: it comes as text input, not as a paste
    EXPECT_EQ(mail->text(), "anna.rossi@example.com");
    click(583, 300);
    EXPECT_EQ(fields.focused(), day);
    text("3");
    text("a");
    text("1");
    SDL_SetClipboardText("x7");
    key(SDLK_INSERT, KMOD_LSHIFT);
    // "a" and the pasted "x" are filtered out, leaving 3, 1 and 7.
    EXPECT_EQ(day->text(), "317");
}

TEST_F(DesktopField, EnterSubmitsAndTheFieldIsDrawnOverTheScene) {
    int submitted = 0;
    day->listener = [&](const TextFieldEvent& e) {
        if (e.phase == TextFieldPhase::Submitted) ++submitted;
    };
    click(583, 300);
    key(SDLK_RETURN);
    key(SDLK_KP_ENTER);
    EXPECT_EQ(submitted, 2);

    mail->setText("WWWWWW");
    Assets assets{"."};
    auto fonts = std::make_shared<FontLibrary>();
    OffscreenCanvas canvas(1316, 640, assets, fonts);
    ASSERT_TRUE(canvas.ok());
    // render() calls this on the same renderer, so the fields and the scene end up in one picture.
    canvas.overlay = [&](SDL_Renderer* r, const ViewTransform& v) {
        paintTextFields(r, fields, *fonts, v, 1316, 640, true);
    };
    // The scene is empty, so lit pixels can come from the fields alone.
    Group root;
    canvas.render(root);
    int lit = 0;
    // The mail field is 380 wide around x 758, so this scans its middle row from edge to edge, 568
    // to 947.
    for (int x = 568; x < 948; ++x)
        if (canvas.pixel(x, 105).r > 128) ++lit;
    EXPECT_GT(lit, 10);  // white letters on the black page
    // Row 200 lies below the mail field, which ends at 140, and the day field is far to the left.
    EXPECT_EQ(canvas.pixel(758, 200).r, 0);
}

}  // namespace
}  // namespace tizzo
