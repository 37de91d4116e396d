#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene.h"
#include "platform/text_field.h"

namespace tizzo {

class App;

// The account pop-ups' text fields with their kept values: what the calls send is the kept
// value, which each "editing" event updates. The fields sit in their pop-ups' groups; they
// are moved off to the side whenever something must cover them.
class CampiTesto {
public:
    explicit CampiTesto(App& app);
    ~CampiTesto();
    CampiTesto(const CampiTesto&) = delete;
    CampiTesto& operator=(const CampiTesto&) = delete;

    std::shared_ptr<TextField> crea(const std::string& nome, const std::shared_ptr<Group>& gruppo,
                                    double x, double y, double larghezza, KeyboardKind tastiera);

    // The kept value ("" for a field that does not exist).
    std::string valore(const std::string& nome) const;
    // Fills the field and its kept value, as the page does with answers.
    void imposta(const std::string& nome, const std::string& testo);

    void svuotaCampiTesto();
    void spostaFuoriTesti();
    void mostraTesti();
    // Park and restore without touching testiInVista (the loading overlay).
    void parcheggia();
    void riposiziona();
    // The per-frame check of the exit pop-up.
    void onEnterCampi();
    // Tear-down: every field far above and out of its group.
    void smonta();

    bool testiInVista = false;

private:
    struct Campo {
        std::shared_ptr<TextField> field;
        double x, y;
        std::string valore;
    };
    App& app_;
    std::vector<Campo> campi_;
    Campo* trova(const std::string& nome);
    const Campo* trova(const std::string& nome) const;
};

}  // namespace tizzo
