#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tizzo {

// The one record of application-wide state; pages pass data to each other through it.
struct StatoGlobale {
    std::string link_servizi;
    std::string user_id;
    std::string user_nick;
    std::string user_mail;
    std::string user_codice;
    std::string tipoLogin;
    bool loggato = false;
    bool loggato_with_fb = false;
    bool loggato_with_tw = false;
    bool primo_login_fb = false;
    bool openLogin = false;
    bool codiceContest = false;
    std::optional<std::map<std::string, std::string>> facebook_me;
    std::string fbAppId;
    int user_livello = 1;
    int notifiche = 0;
    std::string deviceToken;
    int deviceType = 0;
    std::string udid;
    int punteggio = 0;
    int clienti_serviti = 0;
    int livello = 0;
    bool grillMix = false;
    bool partitaPerConcorso = false;
    int sfida_livello = 1;
    int sfida_tempo = 120;
    std::string sfida_stringa;
    int sfida_tipo_finale = 1;
    long long sfida_id = 5;  // a 64-bit handle: it is the only thing a close sends
    std::string sfidato_id;
    std::string sfidato_nick;
    bool concorsoAttivo = false;
    int nConcorsoAttivo = 0;
    int nConcorsoAttivoPromo = 0;
    int tipoConcorsoAttivo = 0;
    int qualeClassifica = 0;
    bool online = true;
    std::string primaPagina = "home";
    std::string primaPaginaIntro = "intro_concorso";
    std::string paginaAperta = "home";
    int tipoHelp = 1;
    bool inpausa = false;
    bool inpausaBack = false;
    std::string model;
    std::string font;
    int fontsize = 40;
    double middleX = 658;
    double middleY = 320;
    double leftX = 0;
    double rightX = 1316;

    // Fields owned by the pages that use them.
    int clienti_livello = 0;
    int stepCotturaGrillMix = 0;
    bool inSfida = false;
    bool sfidante = false;
    std::vector<std::vector<std::string>> couponList;
    std::string serverDate;
    std::string musicaSound1 = "music";
    int backgroundMusic1Channel = 9;
};

// Reading and writing fields by name, for the headless driver.
std::optional<std::string> statoGet(const StatoGlobale& s, const std::string& field);
// Returns false for an unknown field or a value of the wrong kind.
bool statoSet(StatoGlobale& s, const std::string& field, const std::string& value);
std::vector<std::string> statoFieldNames();

}  // namespace tizzo
