/*
 * Keeps the rows in a group inside a clipped window and moves that group to the scroll's y. A list
 * is built in order: inizia clears the old one and sets the window, aggiungi stacks the rows, and
 * attiva measures them and attaches the listeners. Rows added after attiva are not in the measured
 * height until it is called again.
 */
#include "challenge/lista_sfide.h"

#include "shell/app.h"

namespace tizzo {

namespace {

constexpr double kCentroX = 780;
constexpr double kLarghezza = 780;

}  // namespace

ListaSfide::ListaSfide(App& app, Group& parent, std::shared_ptr<DisplayObject> box)
    : app_(app),
      box_(std::move(box)),
      finestra_(app.stage.newGroup("listaSfide")),
      righe_(app.stage.newGroup("righeSfide")) {
    finestra_->insert(righe_);
    parent.insert(finestra_);
}

void ListaSfide::removeRecord() {
    ferma();
    scopeRighe_.clear();
    righe_->clear();
    finestra_->clip.reset();
    scorrimento_.reset(0, 0, 0);
    posiziona();
}

void ListaSfide::inizia(double offset, double altezza) {
    removeRecord();
    altezza_ = altezza;
    // The window's top edge: with middleY 320, offset 40 and height 400 it is 320 + 40 - 200 =
    // 160.
    cima_ = app_.stato.middleY + offset - altezza / 2;
}

double ListaSfide::prossimaY() const {
    return kPasso / 2 + kPasso * static_cast<double>(righe_->numChildren());
}

void ListaSfide::aggiungi(const ObjectPtr& riga) {
    // Must come before the insert, since the child count sets the place: centres at 35, 105, 175.
    riga->y = prossimaY();
    riga->x = kCentroX;
    righe_->insert(riga);
}

void ListaSfide::attiva() {
    // Drops earlier listeners, so that a second call does not attach them twice.
    ferma();
    finestra_->clip = ClipRect{kCentroX, cima_ + altezza_ / 2, kLarghezza, altezza_};
    const double contenuto = righe_->numChildren() == 0 ? 0 : righe_->size().h;
    scorrimento_.reset(cima_, altezza_, contenuto);
    posiziona();
    ascolto_ += box_->addTouchListener([this](const TouchEvent& e) {
        if (app_.stato.inpausa || !scorrimento_.scorre()) return false;
        scorrimento_.touch(e.phase, e.y, e.yStart);
        posiziona();
        return true;
    });
    ascolto_ += app_.loop.onFrame([this](double) { onEnterScroll(); });
    ascolto_ += app_.loop.onWheel([this](const WheelEvent& e) {
        const auto& st = app_.stato;
        if (st.inpausa || st.inpausaBack || !scorrimento_.scorre()) return false;
        scorrimento_.rotella(e.dy);
        return true;
    });
}

void ListaSfide::ferma() {
    ascolto_.clear();
}

void ListaSfide::onEnterScroll() {
    scorrimento_.step();
    posiziona();
}

void ListaSfide::posiziona() {
    righe_->y = scorrimento_.y();
}

}  // namespace tizzo
