#pragma once

#include <memory>
#include <string>

#include "challenge/schermata_finale_sfida.h"
#include "platform/handle.h"
#include "service/esito_servizio.h"
#include "shell/pagina.h"

namespace tizzo {

// The page `finale_sfida`, after every challenge game: the challenger's variant creates the
// challenge, the challenged player's closes it and shows who won; both send the score to the
// general board, once, after the first answer or, if the page goes before it, as it goes.
// While a create or close request is under way, the two buttons that leave the page wait for
// its answer, so a tap never drops the result.
class PaginaFinaleSfida : public Pagina {
public:
    using Pagina::Pagina;

    void creaSfida();
    void fineSfida();
    void errorNetFinale();

    void rispostaCrea(const EsitoServizio& e);
    void rispostaChiudi(const EsitoServizio& e);

    int richiesteCrea() const { return crea_; }
    int richiesteChiudi() const { return chiudi_; }

protected:
    void build() override;
    void teardown() override;

private:
    void creaBottone(const std::string& picture, const std::string& name, double x,
                     const std::string& pagina);
    void vai(const std::string& pagina);
    // After every answer: the general board gets the score once, and a deferred tap is
    // carried out.
    void dopoRisposta();
    void mandaPunteggio();

    std::unique_ptr<SchermataFinaleSfida> schermata_;
    int crea_ = 0, chiudi_ = 0;
    bool inCorso_ = false;
    bool punteggioInviato_ = false;
    std::string inAttesa_;  // the page a tap chose while a request was under way
    Scope richiesta_;
    // Alerts and retries outlive the page: they run only while it is built.
    Liveness vivo_;
};

std::unique_ptr<Pagina> creaPaginaFinaleSfida(App& app);

}  // namespace tizzo
