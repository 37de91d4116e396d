#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "home/account/casella.h"
#include "home/home_stato.h"
#include "platform/handle.h"
#include "platform/scene.h"

namespace tizzo {

class App;
class CampiTesto;
class Caricamento;

// The registration pop-up in its short or long form (the long one while a contest that
// collects personal data runs at build), and its edit mode that completes a stored profile.
class PopRegistrati {
public:
    struct Collegamenti {
        std::function<void()> chiudiPopup, loginRiuscito;
    };
    static constexpr double kParcheggio = 1000;
    static constexpr double kSezioneConcorso = -690;

    PopRegistrati(App& app, HomeStato& stato, CampiTesto& campi, Caricamento& caricamento,
                  Scope& richieste);
    void crea(Group& gruppo, Scope& scope, Collegamenti collegamenti);

    bool lungo() const { return lungo_; }
    double yAperto() const { return lungo_ ? -30 : 0; }
    // Filling on open; `tipo` 0 plain, 1 Facebook.
    void compila(bool modifica, int tipo);
    void scorriRegistrazione();
    void togliSpunte();

    void registrati_fc(const std::string& mail, const std::string& nick, const std::string& nome,
                       const std::string& cognome, const std::string& data, int privacy1,
                       int privacy2, int privacy3, int privacy4, int tipo);
    void registrati_edit_fc(const std::string& mail, const std::string& nick,
                            const std::string& nome, const std::string& cognome,
                            const std::string& data, int privacy1, int privacy2, int privacy3,
                            int privacy4);
    void setErroreRegistrazione(int codice);
    bool modificaDati() const { return modificaDati_; }

    std::shared_ptr<Group> gruppo;

private:
    // A picture of the pop-up, placed in its group.
    void creaBreve(Scope& scope);
    void creaLungo(Scope& scope);
    void invia(bool controllaData);
    void risposta(const struct EsitoServizio& esito);
    std::vector<std::string> valoriDispositivo() const;

    App& app_;
    HomeStato& stato_;
    CampiTesto& campi_;
    Caricamento& caricamento_;
    Scope& richieste_;
    Collegamenti collegamenti_;
    bool lungo_ = false;
    bool modificaDati_ = false;
    std::string tipoLoginProvisorio_;
    std::optional<Casella> check_[4];
};

// The birth date as sent: year-month-day exactly as typed, or "" when a part is empty.
std::string dataNascita(const std::string& giorno, const std::string& mese,
                        const std::string& anno);
// The long form's check: numbers, a year above 1900, a month 1-12, a day within the month
// (February always has 29).
bool dataValida(const std::string& giorno, const std::string& mese, const std::string& anno);

}  // namespace tizzo
