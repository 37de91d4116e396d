/*
 * Builds all the pieces of the result page once and hides them, leaving only the loading text.
 * setSchermata() then fills in one of two layouts: two score panels with the winner marked, or the
 * own score with the name of who plays next. Each call sets the visibility of both layouts, so a
 * later call can change from one to the other.
 */
#include "challenge/schermata_finale_sfida.h"

#include "shell/app.h"
#include "shell/qv_util.h"

namespace tizzo {

namespace {

constexpr double kLatoX[] = {448, 868};
constexpr double kPannelloY = 305;
constexpr double kNickY = 180;
const Colour kNero{0, 0, 0};
const Colour kGrigio{0.3, 0.3, 0.3, 0.7};
const Colour kInchiostro{0.23, 0.14, 0.08};
const Colour kInchiostroChiaro{0.23, 0.14, 0.08, 0.75};

// Adds 25 to y for each text, so callers pass the y of the picture the text lies on: the scores
// use kPannelloY like their panels.
std::shared_ptr<Text> testo(App& app, const std::string& s, double x, double y, Colour c,
                            double size) {
    return qv_util::testoSingolaRiga(app, s, "", x, y + 25, c, "center", size);
}

// Keeps a text centred on x after its content changed.
void scrivi(Text& t, const std::string& s, double x) {
    t.setText(s);
    t.x = x;
}

}  // namespace

SchermataFinaleSfida::SchermataFinaleSfida(App& app, Group& parent)
    : app_(app), gruppo_(app.stage.newGroup("finaleSfida")) {
    parent.insert(gruppo_);
    qv_util::inserisciImg(app_, *gruppo_, "image/sfide/sfide_finale_pop.png", 658, 290,
                          "finale_sfida_pop");
    titolo_ = app_.stage.newFrameAnim({"image/sfide/sfide_finale_titolo0001.png",
                                       "image/sfide/sfide_finale_titolo0002.png",
                                       "image/sfide/sfide_finale_titolo0003.png"});
    titolo_->x = 658;
    titolo_->y = 98;
    titolo_->name = "finale_sfida_titolo";
    gruppo_->insert(titolo_);
    versus_ = qv_util::inserisciImg(app_, *gruppo_, "image/sfide/sfide_versus.png", 658, kNickY);
    versus_->xScale = versus_->yScale = 0.6;
    // Index 0 is the left side and 1 the right. The score goes in after its panel so that it is
    // drawn on top.
    for (int i = 0; i < 2; ++i) {
        auto p = app_.stage.newFrameAnim({"image/sfide/sfide_finale_pannello0001.png",
                                          "image/sfide/sfide_finale_pannello0002.png"});
        p->x = kLatoX[i];
        p->y = kPannelloY;
        p->name = "finale_sfida_pannello" + std::to_string(i + 1);
        gruppo_->insert(p);
        pannelli_[i] = p;
        punteggi_[i] = testo(app_, "", kLatoX[i], kPannelloY, kNero, 64);
        punteggi_[i]->name = "finale_sfida_punteggio" + std::to_string(i + 1);
        gruppo_->insert(punteggi_[i]);
        nick_[i] = testo(app_, "", kLatoX[i], kNickY, kInchiostro, 34);
        nick_[i]->name = "finale_sfida_nick" + std::to_string(i + 1);
        gruppo_->insert(nick_[i]);
    }
    risultato_ = app_.stage.newFrameAnim({"image/sfide/sfide_finale_risultato0001.png",
                                          "image/sfide/sfide_finale_risultato0002.png"});
    risultato_->x = 658;
    risultato_->y = kPannelloY;
    risultato_->name = "finale_sfida_risultato";
    gruppo_->insert(risultato_);

    proprio_ = app_.stage.newGroup("finale_sfida_proprio");
    // The card runs from 55 to 525: the score under the nicknames, the next step under it.
    proprio_->insert(testo(app_, "IL TUO PUNTEGGIO", 658, 268, kInchiostro, 30));
    qv_util::inserisciImg(app_, *proprio_, "image/sfide/sfide_finale_punteggio.png", 658, 342);
    punteggioProprio_ = testo(app_, "", 658, 342, kNero, 56);
    punteggioProprio_->name = "finale_sfida_punteggio_proprio";
    proprio_->insert(punteggioProprio_);
    attesa_ = testo(app_, "", 658, 428, kInchiostro, 34);
    attesa_->name = "finale_sfida_attesa";
    proprio_->insert(attesa_);
    proprio_->insert(
        testo(app_, "Vince chi serve meglio gli stessi clienti.", 658, 474, kInchiostroChiaro, 24));
    gruppo_->insert(proprio_);

    loading_ = testo(app_, "Loading...", 658, 290, kInchiostro, 40);
    loading_->name = "finale_sfida_loading";
    gruppo_->insert(loading_);

    // The parts of proprio_ are not listed because hiding the group hides them too. loading_ stays
    // visible until the first setSchermata(). The raw pointers are only borrowed; the members keep
    // the ownership.
    const std::initializer_list<DisplayObject*> nascosti = {
        titolo_.get(),      versus_.get(),      pannelli_[0].get(), pannelli_[1].get(),
        punteggi_[0].get(), punteggi_[1].get(), nick_[0].get(),     nick_[1].get(),
        risultato_.get(),   proprio_.get()};
    for (DisplayObject* o : nascosti) o->visible = false;
}

// kind must stay within 1 to 3, the number of title frames; any value other than 1 and 2 takes the
// sent layout. score1 and nick1 belong to the left side, whichever side the player has.
void SchermataFinaleSfida::setSchermata(int kind, const std::string& score1,
                                        const std::string& score2, const std::string& nick1,
                                        const std::string& nick2, int side) {
    auto& st = app_.stato;
    loading_->visible = false;
    titolo_->visible = versus_->visible = true;
    nick_[0]->visible = nick_[1]->visible = true;
    titolo_->setFrame(kind);
    if (kind == 1 || kind == 2) {
        // Reported on each call, so a second call for the same result reports it again.
        app_.analyticsFC("Game", "Partita sfide", "Partita sfide - Conclusa");
        proprio_->visible = false;
        risultato_->visible = true;
        // risultato_ has just two frames, so it is set in this branch alone.
        risultato_->setFrame(kind);
        // The winner is the player for kind 1 and the opponent for kind 2.
        const int vincitore = kind == 1 ? side : 3 - side;
        const std::string* punti[] = {&score1, &score2};
        const std::string* nomi[] = {&nick1, &nick2};
        for (int i = 0; i < 2; ++i) {
            const bool vince = i + 1 == vincitore;
            pannelli_[i]->visible = punteggi_[i]->visible = true;
            // Frame and colour are set for the loser too, since an earlier call may have marked
            // that side as the winner.
            pannelli_[i]->setFrame(vince ? 2 : 1);
            punteggi_[i]->colour = vince ? kNero : kGrigio;
            scrivi(*punteggi_[i], qv_util::CodificaUTF8(*punti[i]), kLatoX[i]);
            scrivi(*nick_[i], qv_util::CodificaUTF8(*nomi[i]), kLatoX[i]);
        }
    } else {
        app_.analyticsFC("Game", "Partita sfide", "Partita sfide - Creata");
        proprio_->visible = true;
        scrivi(*punteggioProprio_, qv_util::CodificaUTF8(score1), 658);
        scrivi(*attesa_, qv_util::CodificaUTF8("Ora tocca a " + st.sfidato_nick + "!"), 658);
        for (int i = 0; i < 2; ++i) pannelli_[i]->visible = punteggi_[i]->visible = false;
        risultato_->visible = false;
        // Both nicknames come from app_.stato and not from the arguments, so sfidato_nick must be
        // set before the call. The player stands on the left here, whatever side says.
        scrivi(*nick_[0], qv_util::CodificaUTF8(st.user_nick), kLatoX[0]);
        scrivi(*nick_[1], qv_util::CodificaUTF8(st.sfidato_nick), kLatoX[1]);
    }
}

}  // namespace tizzo
