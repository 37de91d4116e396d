#pragma once

#include <memory>
#include <optional>

#include "leaderboard/lista_classifica.h"
#include "service/esito_servizio.h"
#include "shell/pagina.h"

namespace tizzo {

// The pages `classifica` (general or contest board) and `classifica_sfide` (challenge
// board): the own entry on a fixed line, the first 30 below it in a list that scrolls with
// the drag's push, and a button back home.
class PaginaClassifica : public Pagina {
public:
    enum class Tipo { Generale, Sfide };
    PaginaClassifica(App& app, Tipo tipo) : Pagina(app), tipo_(tipo) {}

    void getClassifica();
    void rispostaClassifica(const EsitoServizio& esito);
    void onEnterClassifica();

protected:
    void build() override;
    void teardown() override;

private:
    void setMy(const ObjectPtr& riga);
    void setRecord(const ObjectPtr& riga, double y, const std::string& rank);
    void avviso(const std::string& testo, double y);

    Tipo tipo_;
    std::shared_ptr<DisplayObject> sfondo_;
    std::unique_ptr<ListaClassifica> lista_;
    Scope richiesta_;
};

std::unique_ptr<Pagina> creaPaginaClassifica(App& app);
std::unique_ptr<Pagina> creaPaginaClassificaSfide(App& app);

}  // namespace tizzo
