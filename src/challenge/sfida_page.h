#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "challenge/facebook_sfide.h"
#include "challenge/lista_sfide.h"
#include "challenge/schermata_versus.h"
#include "challenge/sfide_dati.h"
#include "platform/event_loop.h"
#include "platform/handle.h"
#include "service/esito_servizio.h"
#include "shell/pagina.h"

namespace tizzo {

// The challenge page `sfida`: three tabs (new, active, past) and the versus screen, over
// one list. The page coordinates its parts: the tab buttons and title, the list, the
// versus screen.
class PaginaSfida : public Pagina {
public:
    using Pagina::Pagina;

    void clickTab(int n);
    void creaSchermata(int n);
    void loadRecord(int n);
    void getSfideAttive();
    void getSfidePassate();
    void getSfidaCasuale();
    void getSfidaFB(const std::string& facebookId);
    void leaveSfida(const std::string& idSfida);
    void receiveNotificationGame(const AppEventData& event);

    void rispostaAttive(const EsitoServizio& a);
    void rispostaPassate(const EsitoServizio& a);
    void rispostaAvversario(const EsitoServizio& a);
    void rispostaLeave(const EsitoServizio& a);
    void rispostaCheckUserFb(const EsitoServizio& a);

    int tabCorrente() const { return tab_; }
    int schermata() const { return schermata_; }
    const std::vector<AmicoFacebook>& amici() const { return amici_; }

protected:
    void build() override;
    void teardown() override;

private:
    void creaCornice();
    void creaTab();
    void avviaGioco();
    void giocaPrimo();
    void accetta(const SfidaInCorso& s);
    void rivincita(const EsitoPassata& e);
    void mostraVersus();

    int tab_ = 0;
    int schermata_ = 0;
    std::vector<AmicoFacebook> amici_;
    std::vector<SfidaInCorso> ricevute_, inviate_;
    std::vector<SfidaConclusa> passate_;
    std::string leaveId_;

    std::shared_ptr<DisplayObject> sfondo_, box_, boxGrande_, messaggio_, casuale_, facebook_;
    std::array<std::shared_ptr<FrameAnim>, 3> tasti_;
    std::shared_ptr<FrameAnim> titolo_;
    std::unique_ptr<ListaSfide> lista_;
    std::unique_ptr<SchermataVersus> versus_;
    std::unique_ptr<FacebookSfide> facebookSfide_;
    bool facebookAttivo_ = false;
    // One pending call of each kind: a newer call of the same kind replaces the older one.
    Scope richiestaLista_, richiestaAvversario_, richiestaLeave_, richiestaAmici_;
    // Alerts outlive the page: their answers run only while it is built.
    Liveness vivo_;
};

std::unique_ptr<Pagina> creaPaginaSfida(App& app);

}  // namespace tizzo
