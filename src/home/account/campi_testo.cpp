/*
 * Keeps a list of text fields, each with its resting position and last known text, so that fields
 * can be pushed aside and brought back without losing either. Moving comes in two layers:
 * `parcheggia` and `riposiziona` only change coordinates, while `spostaFuoriTesti` and
 * `mostraTesti` also record the result in `testiInVista`. The per-frame check compares that flag
 * with the pause state and acts only when they disagree.
 */
#include "home/account/campi_testo.h"

#include "shell/app.h"

namespace tizzo {

namespace {
constexpr double kAltezza = 70;
constexpr double kParcheggioX = -1000;
constexpr double kSmontaY = -2000;
// The typed text matches the labels beside the fields (bold, 28 units): the app's base size
// is 40 on tablets and the desktop, where an e-mail address would not fit the field.
constexpr double kCorpo = 28;
}  // namespace

CampiTesto::CampiTesto(App& app) : app_(app) {}

CampiTesto::~CampiTesto() {
    smonta();
}

// Names should be unique, since `trova` returns the first match.
std::shared_ptr<TextField> CampiTesto::crea(const std::string& nome,
                                            const std::shared_ptr<Group>& gruppo, double x,
                                            double y, double larghezza, KeyboardKind tastiera) {
    auto f = app_.platform.textFields.create(nome, larghezza, kAltezza, tastiera);
    f->x = x;
    f->y = y;
    f->font = app_.stato.font;
    f->bold = true;
    f->fontSize = kCorpo;
    f->colour = Colour{1, 1, 1, 1};
    f->returnKey = "done";
    f->insertInto(gruppo);
    campi_.push_back({f, x, y, ""});
    // The field stores its own listener, so capturing a shared pointer would make the field keep
    // itself alive.
    std::weak_ptr<TextField> weak = f;
    f->listener = [this, weak](const TextFieldEvent& e) {
        auto self = weak.lock();
        if (!self) return;
        if (e.phase == TextFieldPhase::Editing) {
            // Looked up on each event rather than captured: a later `push_back` can move the
            // entries and leave a stored pointer dangling.
            if (Campo* c = trova(self->name)) c->valore = e.text;
        } else if (e.phase == TextFieldPhase::Submitted) {
            app_.platform.textFields.hideKeyboard();
        }
    };
    return f;
}

CampiTesto::Campo* CampiTesto::trova(const std::string& nome) {
    for (auto& c : campi_)
        if (c.field->name == nome) return &c;
    return nullptr;
}

const CampiTesto::Campo* CampiTesto::trova(const std::string& nome) const {
    for (const auto& c : campi_)
        if (c.field->name == nome) return &c;
    return nullptr;
}

std::string CampiTesto::valore(const std::string& nome) const {
    const Campo* c = trova(nome);
    return c ? c->valore : std::string();
}

// The text is read back from the field, so the kept value is what the field really holds after the
// change. An unknown name does nothing.
void CampiTesto::imposta(const std::string& nome, const std::string& testo) {
    if (Campo* c = trova(nome)) {
        c->field->setText(testo);
        c->valore = c->field->text();
    }
}

void CampiTesto::svuotaCampiTesto() {
    app_.platform.textFields.hideKeyboard();
    for (auto& c : campi_) {
        c.field->setText("");
        c.valore.clear();
    }
}

// Changes x only; the resting position in `c.x` and `c.y` is untouched and serves to undo this.
void CampiTesto::parcheggia() {
    for (auto& c : campi_) c.field->x = kParcheggioX;
}

void CampiTesto::riposiziona() {
    for (auto& c : campi_) {
        c.field->x = c.x;
        c.field->y = c.y;
    }
}

void CampiTesto::spostaFuoriTesti() {
    parcheggia();
    testiInVista = false;
}

void CampiTesto::mostraTesti() {
    riposiziona();
    testiInVista = true;
}

// With the pause set and the texts in view, the first frame parks them and clears the flag, so
// later frames do nothing until the pause ends. Fields moved by `parcheggia` alone still count as
// in view and are not brought back here.
void CampiTesto::onEnterCampi() {
    const bool back = app_.stato.inpausaBack;
    if (back && testiInVista)
        spostaFuoriTesti();
    else if (!back && !testiInVista)
        mostraTesti();
}

// Also run by the destructor; after an explicit call the list is empty and the second pass has
// nothing to do. The listeners are removed because they capture `this`, while a field may still be
// held elsewhere.
void CampiTesto::smonta() {
    auto& tf = app_.platform.textFields;
    for (auto& c : campi_) {
        if (tf.focused() == c.field) tf.hideKeyboard();
        c.field->y = kSmontaY;
        c.field->removeFromGroup();
        c.field->listener = nullptr;
    }
    campi_.clear();
}

}  // namespace tizzo
