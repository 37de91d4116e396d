/*
 * Swaps pages under an animated cover and answers the back key. A switch stores the wanted name,
 * queues the tweens and sets two timers: the first replaces the page once the cover is opaque, the
 * second puts the flames back at rest. The load reads the stored name only when its timer fires.
 * The back key and the exit pop-up share the flag stato.inpausaBack. The wipe objects must exist
 * before a switch, and the pop-up before back is pressed at home.
 */
#include "shell/page_manager.h"

#include "shell/app.h"
#include "shell/qv_util.h"

namespace tizzo {

namespace {

constexpr double kFlameRestY = 2000;
constexpr double kFlameRestScale = 4.5;

void park(DisplayObject& o) {
    o.y = kFlameRestY;
    o.xScale = kFlameRestScale;
    o.yScale = kFlameRestScale;
}

TweenParams move(std::vector<std::pair<std::string, double>> props, double delay, double time) {
    TweenParams p;
    p.props = std::move(props);
    p.delay = delay;
    p.time = time;
    p.transition = easing::outQuad;
    return p;
}

}  // namespace

PageManager::PageManager(App& app) : app_(app) {}

// A second registration of a name replaces the factory, but a page already built stays in use,
// because caricaPagina looks in loaded_ before factories_.
void PageManager::registerPage(const std::string& name, PaginaFactory factory) {
    factories_[name] = std::move(factory);
}

void PageManager::creaOggettiStacco() {
    auto& st = app_.stato;
    auto make = [&](const char* path, const char* name) {
        auto img =
            qv_util::inserisciImg(app_, app_.stage.root(), path, st.middleX, kFlameRestY, name);
        return img;
    };
    stacco_.fiammaA = make("image/stacco_fiamma1.png", "fiammaA");
    stacco_.fiammaB = make("image/stacco_fiamma1.png", "fiammaB");
    stacco_.fiammaC = make("image/stacco_fiamma2.png", "fiammaC");
    stacco_.sfuma = make("image/stacco_sfuma.png", "sfuma");
    for (auto* o : {&stacco_.fiammaA, &stacco_.fiammaB, &stacco_.fiammaC, &stacco_.sfuma})
        park(**o);
    stacco_.sfuma->alpha = 1;
    stacco_.stacco = make("image/stacco.png", "stacco");
    stacco_.stacco->y = st.middleY;
    stacco_.stacco->alpha = 0;
}

void PageManager::cambioSchermata(const std::string& name) {
    paginaRichiesta_ = name;
    auto& st = app_.stato;
    // The wipe leaves the service time to issue a classic game's seed.
    if (name == "gioco" && !st.inSfida) app_.replayCheck.askSeed();
    auto& ct = app_.ctrans;
    ct.to(stacco_.fiammaA, move({{"y", -1.5 * st.middleY}}, 1, 1000));
    ct.to(stacco_.fiammaB, move({{"y", -1.5 * st.middleY}}, 1, 1000));
    ct.to(stacco_.fiammaC, move({{"y", -2 * st.middleY}}, 150, 850));
    ct.to(stacco_.sfuma, move({{"y", -2 * st.middleY}, {"yScale", 8}}, 300, 1000));
    // Opaque at 800 + 500 = 1300 ms, one millisecond before caricaPagina runs at 1301; loading
    // earlier would show the old page vanish through a half-clear cover.
    ct.to(stacco_.stacco, move({{"alpha", 1}}, 800, 500));
    ct.to(stacco_.sfuma, move({{"alpha", 0}}, 1300, 500));
    auto fade = move({{"alpha", 0}}, 1600, 500);
    fade.onComplete = [this](Tween&) { fineAnimStacco(); };
    ct.to(stacco_.stacco, std::move(fade));
    // The page manager lives as long as the app, so its timers need no owner.
    app_.loop.after(1301, [this] { caricaPagina(); }).detach();
    // The fade of sfuma ends at 1300 + 500 = 1800 ms, so it is already invisible when it is put
    // back and made opaque again.
    app_.loop.after(1801, [this] { riposiziona(); }).detach();
}

// Pages are built once and kept in loaded_: a later visit calls creaPage on the same object, so a
// page's own members survive destroyAll unless its teardown clears them. Asking for the page
// already shown tears it down and builds it again.
void PageManager::caricaPagina() {
    if (current_) {
        current_->destroyAll();
        current_ = nullptr;
        currentName_.clear();
    }
    auto it = loaded_.find(paginaRichiesta_);
    if (it == loaded_.end()) {
        auto f = factories_.find(paginaRichiesta_);
        if (f == factories_.end()) {
            // A name without a module: stay on an empty screen rather than crash.
            return;
        }
        it = loaded_.emplace(paginaRichiesta_, f->second(app_)).first;
    }
    current_ = it->second.get();
    currentName_ = paginaRichiesta_;
    current_->creaPage();
    // The new page's group was inserted last into the root, so the overlays are raised over it
    // again. The order matters: the cover goes last and ends on top. The null check lets a page be
    // built before these objects exist.
    for (auto* o :
         {static_cast<DisplayObject*>(app_.popUpHelp.get()),
          static_cast<DisplayObject*>(popUpEsci_.get()),
          static_cast<DisplayObject*>(app_.bannerLayer.get()), stacco_.fiammaA.get(),
          stacco_.fiammaB.get(), stacco_.fiammaC.get(), stacco_.sfuma.get(), stacco_.stacco.get()})
        if (o) o->toFront();
}

void PageManager::riposiziona() {
    for (auto* o : {&stacco_.fiammaA, &stacco_.fiammaB, &stacco_.fiammaC, &stacco_.sfuma})
        park(**o);
    stacco_.sfuma->alpha = 1;
}

void PageManager::creaPopUpEsci() {
    auto& st = app_.stato;
    popUpEsci_ = app_.stage.newGroup("popUpEsci");
    auto veil = app_.stage.newRect(2 * st.middleX, 2 * st.middleY, Colour{0, 0, 0, 1});
    veil->x = st.middleX;
    veil->y = st.middleY;
    veil->alpha = 0.4;
    veil->name = "popUpEsciVelo";
    popUpEsci_->insert(veil);
    qv_util::inserisciImg(app_, *popUpEsci_, "image/gioco/gioco_pop.png", st.middleX, st.middleY,
                          "popUpEsciSfondo");
    qv_util::inserisciImg(app_, *popUpEsci_, "image/altre/altre_testo_uscita.png", st.middleX, 270,
                          "popUpEsciTesto");
    auto yes = qv_util::inserisciImg(app_, *popUpEsci_, "image/altre/altre_tasti_esci0001.png",
                                     st.middleX - 140, 395, "tastoEsciSi");
    auto no = qv_util::inserisciImg(app_, *popUpEsci_, "image/altre/altre_tasti_esci0002.png",
                                    st.middleX + 140, 395, "tastoEsciNo");
    popUpEsci_->visible = false;
    popUpEsci_->alpha = 0;
    app_.stage.root().insert(popUpEsci_);

    auto button = [this](const std::shared_ptr<Image>& b, std::function<void()> action) {
        std::weak_ptr<Image> weak = b;
        popUpScope_ +=
            b->addTouchListener([this, weak, action = std::move(action)](const TouchEvent& e) {
                auto self = weak.lock();
                if (!self) return false;
                if (e.phase == TouchPhase::Began) qv_util::animaPressione(app_, self);
                if (e.phase == TouchPhase::Ended) action();
                return true;
            });
    };
    button(yes, [this] { app_.platform.device.quit(); });
    button(no, [this] { scomparePopEsci(); });
}

void PageManager::installaTastoBack() {
    keyListener_ = app_.loop.onKey([this](const KeyEvent& e) {
        // The key reports both its press and its release; act on the press only, so one
        // press of back starts one wipe.
        if (e.down) return back_fc(e.name);
        // Gives a release the answer back_fc gives the press: false for the two volume keys, true
        // for the rest.
        return e.name != "volumeUp" && e.name != "volumeDown";
    });
}

bool PageManager::back_fc(const std::string& keyName) {
    if (keyName == "volumeUp" || keyName == "volumeDown") return false;
    if (keyName == "back") apriPopUpChiusura();
    return true;
}

// Goes by stato.paginaAperta, which a page sets when it is built, not by currentName_. In a game
// it only raises the flag; at home the flag also stops a second press from opening the pop-up
// again; elsewhere the page's own handler is asked first, and the way home is taken when there is
// none or it returns false.
void PageManager::apriPopUpChiusura() {
    auto& st = app_.stato;
    if (st.paginaAperta == "gioco") {
        if (!st.inpausaBack) st.inpausaBack = true;
    } else if (st.paginaAperta == "home") {
        if (!st.inpausaBack) {
            st.inpausaBack = true;
            apparePopEsci();
        }
    } else if (!(backPagina_ && (*backPagina_)())) {
        cambioSchermata("home");
    }
}

Handle PageManager::trattieniBack(std::function<bool()> fn) {
    auto held = std::make_shared<std::function<bool()>>(std::move(fn));
    backPagina_ = held;
    std::weak_ptr<std::function<bool()>> weak = held;
    return Handle([this, weak] {
        // Compares identities, so an old handle cannot drop a newer hold: if page B took the key
        // after page A, A's function is gone, lock() gives null, and B's stays.
        if (backPagina_ == weak.lock()) backPagina_.reset();
    });
}

void PageManager::apparePopEsci() {
    popUpEsci_->visible = true;
    popUpEsci_->alpha = 1;
}

void PageManager::scomparePopEsci() {
    popUpEsci_->visible = false;
    popUpEsci_->alpha = 0;
    // Later, so the touch that closed the pop-up cannot reach a button lying under it.
    app_.loop.after(10, [this] { disabilitaInpausaBack(); }).detach();
}

void PageManager::disabilitaInpausaBack() {
    app_.stato.inpausaBack = false;
}

}  // namespace tizzo
