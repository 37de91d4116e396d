#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/event_loop.h"
#include "platform/scene.h"
#include "shell/pagina.h"

namespace tizzo {

class App;

// Switches pages behind the flame wipe, handles the back key and the exit pop-up.
class PageManager {
public:
    explicit PageManager(App& app);

    void registerPage(const std::string& name, PaginaFactory factory);
    bool hasPage(const std::string& name) const { return factories_.count(name) > 0; }

    void cambioSchermata(const std::string& name);
    void caricaPagina();
    void riposiziona();

    void creaOggettiStacco();
    void creaPopUpEsci();
    void installaTastoBack();
    void apriPopUpChiusura();
    bool back_fc(const std::string& keyName);
    void apparePopEsci();
    void scomparePopEsci();
    void disabilitaInpausaBack();
    // Lets the page on screen take the back key in place of the way home (a page whose work
    // must not be cut short); `fn` returns true when it took the key. Dropping the handle
    // gives the key back.
    [[nodiscard]] Handle trattieniBack(std::function<bool()> fn);
    // The wipe's last step; nothing is left to do when the cover has faded.
    void fineAnimStacco() {}

    // Name of the current page module, "" before the first.
    const std::string& paginaCorrente() const { return currentName_; }
    const std::string& paginaRichiesta() const { return paginaRichiesta_; }
    // For the first page, which is built with caricaPagina alone, without the wipe.
    void impostaPaginaRichiesta(const std::string& name) { paginaRichiesta_ = name; }
    const std::shared_ptr<Group>& popUpEsci() const { return popUpEsci_; }

private:
    struct Stacco {
        std::shared_ptr<DisplayObject> fiammaA, fiammaB, fiammaC, sfuma, stacco;
    };

    App& app_;
    std::map<std::string, PaginaFactory> factories_;
    std::map<std::string, std::unique_ptr<Pagina>> loaded_;
    Pagina* current_ = nullptr;
    std::string currentName_;
    std::string paginaRichiesta_;
    Stacco stacco_;
    std::shared_ptr<std::function<bool()>> backPagina_;
    std::shared_ptr<Group> popUpEsci_;
    Handle keyListener_;
    Scope popUpScope_;
};

}  // namespace tizzo
