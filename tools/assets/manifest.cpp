/*
 * Builds the list of relative paths for the pictures and sounds, which the asset tool works from.
 * The add functions append their groups to one ManifestBuilder in a fixed order, and the result is
 * built once and kept for the life of the program. manifestPictures and manifestSounds filter that
 * list by file extension. A picture path here must have exactly one painter, as writePictures
 * stops on any mismatch, so names have to be changed on both sides together.
 */
#include "manifest.h"

#include <cstdio>
#include <initializer_list>

namespace tizzo::assets {
namespace {

// Pads to at least four digits: 7 gives "0007", while 12345 stays whole. The buffer has room for
// any 32-bit int with its sign and terminator.
std::string fourDigits(int n) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d", n);
    return buf;
}

// Collects paths in the order they are added and does not look for duplicates. A picture added
// twice shows up only later, when writePictures finds no painter left for the second entry.
class ManifestBuilder {
public:
    void add(const std::string& path) { paths_.push_back(path); }

    void addAll(std::initializer_list<const char*> paths) {
        for (const char* p : paths) paths_.emplace_back(p);
    }

    // prefix + NNNN + suffix for first..last inclusive.
    void addRange(const std::string& prefix, int first, int last,
                  const std::string& suffix = ".png") {
        // Both ends are included, so 1 to 3 gives 0001, 0002 and 0003; a first above last adds
        // nothing.
        for (int n = first; n <= last; ++n) paths_.push_back(prefix + fourDigits(n) + suffix);
    }

    // For sequences with gaps, where addRange would list pictures that have no painter.
    void addNumbers(const std::string& prefix, std::initializer_list<int> numbers,
                    const std::string& suffix = ".png") {
        for (int n : numbers) paths_.push_back(prefix + fourDigits(n) + suffix);
    }

    // Moves the list out, so this is the last call on a builder.
    std::vector<std::string> take() { return std::move(paths_); }

private:
    std::vector<std::string> paths_;
};

// Ids of the cuts that the grill cooks (classic and grill-mix), of the carousel
// items and of the sides, as the item catalogue numbers them.
constexpr std::initializer_list<int> kGrillCuts = {1, 2, 3, 4, 5, 6, 7, 8, 9, 19, 20, 21};
// Shares no id with kGrillCuts. Both lists are added under the same folder and prefix in addGame,
// so an id in both would produce the same path twice.
constexpr std::initializer_list<int> kSides = {11, 12, 13, 14, 15, 16, 22, 23, 24, 25, 26};

// The tipo folders hold 16 pictures each, 0 to 9 and 11 to 16. Number 10 is left out, which is why
// two ranges are used for each style.
void addShell(ManifestBuilder& m) {
    m.addAll({"image/stacco_fiamma1.png", "image/stacco_fiamma2.png", "image/stacco_sfuma.png",
              "image/stacco.png", "image/gioco/gioco_pop.png", "image/altre/altre_testo_uscita.png",
              "image/altre/altre_tasti_esci0001.png", "image/altre/altre_tasti_esci0002.png",
              "image/home_notifica.png"});
    // The desktop's alerts: a blank button, plain and with the keyboard's focus.
    m.addRange("image/altre/altre_tasto_avviso", 1, 2);
    // The style becomes a folder: "tipo1" with number 0 gives
    // "image/numeri/tipo1/numero_0000.png".
    for (const char* style : {"tipo1", "tipo2", "tipo3", "tipo4"}) {
        const std::string prefix = std::string("image/numeri/") + style + "/numero_";
        m.addRange(prefix, 0, 9);
        m.addRange(prefix, 11, 16);
    }
    m.addAll({"image/gioco/gioco_pop_oscura_help.png", "image/sfumatura.png"});
    m.addRange("image/gioco/gioco_help", 1, 5);
    m.addRange("image/gioco/gioco_help_pallini_schermate", 1, 2);
    m.addAll({"image/gioco/gioco_help_avanti.png", "image/gioco/gioco_help_sfondo.png"});
}

// Spelling and capitals of the names go into the paths unchanged, so they must match what the
// sounds are looked up by on a file system that tells case apart.
void addSounds(ManifestBuilder& m) {
    for (const char* name : {"accensionePiastra",
                             "back",
                             "click",
                             "Confirm",
                             "ContattoGenerico",
                             "Cotto1",
                             "Cotto2",
                             "Cotto3",
                             "fry_appogg",
                             "fryLoop",
                             "Fu",
                             "FuHigh",
                             "MenuCarni",
                             "piat1",
                             "piat3",
                             "piat4",
                             "punti",
                             "raggeraContorni",
                             "Salse",
                             "Spina",
                             "alert_clink"}) {
        m.add(std::string("audio/") + name + ".mp3");
    }
    // Each voice yields two files, the plain name and one ending in _2: "Continua" gives
    // "audio/Continua.mp3" and "audio/Continua_2.mp3". The seven names therefore add fourteen
    // entries.
    for (const char* voice : {"Continua", "Muoviti", "NonCiSiamo", "SeiUnFumaro",
                              "StannoAspettando", "TroppoLento", "VaiVai"}) {
        m.add(std::string("audio/") + voice + ".mp3");
        m.add(std::string("audio/") + voice + "_2.mp3");
    }
    m.add("audio/Ambience.mp3");
}

// The food pictures are numbered by item id, not by position in their folder. Gaps in a folder are
// therefore normal, and an id means the same item in each of them.
void addGame(ManifestBuilder& m) {
    // Number 2 is skipped on purpose of the list, so this cannot be a plain range.
    m.addNumbers("image/gioco/gioco_sblocco", {1, 3, 4, 5, 6, 7, 8, 9, 10, 11});
    m.addRange("image/gioco/gioco_ordine_biglietto", 1, 5);
    m.addRange("image/gioco/ordine/gioco_elementi_ordine", 1, 32);
    m.addAll({"image/gioco/gioco_sfondo.png"});
    m.addRange("image/gioco/gioco_spina", 1, 3);
    m.addAll({"image/gioco/gioco_tavoletta.png",
              "image/gioco/grillmix/gioco_grillmix_tavoletta.png", "image/gioco/gioco_piatto.png",
              "image/gioco/gioco_nussun_contorno.png", "image/gioco/gioco_taglioerrato.png"});
    m.addRange("image/gioco/gioco_tasticorti", 1, 2);
    m.addRange("image/gioco/gioco_tastilunghi", 1, 2);
    m.addAll({"image/gioco/gioco_puntone.png", "image/gioco/prossimo_ordine.png"});
    m.addRange("image/gioco/gioco_livello", 1, 11);
    m.addRange("image/gioco/explo/gioco_bonus_stella", 1, 12);
    m.addRange("image/gioco/gioco_feedback", 1, 3);

    // The twelve cuts appear in the raw, cooked, burnt and disabled folders. An id added to
    // kGrillCuts therefore needs a painter in all four, and one for its
    // gioco_scelta1_etichette_testo label as well.
    m.addNumbers("image/gioco/cibi_crudi/gioco_cibo", kGrillCuts);
    // Ids 17 and 18 belong to neither list and exist in cibi_crudi alone.
    m.addNumbers("image/gioco/cibi_crudi/gioco_cibo", {17, 18});
    m.addNumbers("image/gioco/cibi_cotti/gioco_cibo", kGrillCuts);
    m.addNumbers("image/gioco/cibi_bruciati/gioco_cibo", kGrillCuts);
    m.addAll({"image/gioco/gioco_cottura.png", "image/gioco/gioco_cottura_cursore.png"});
    m.addRange("image/gioco/fumo/fumo", 1, 40);
    m.addAll({"image/gioco/gioco_scelta1.png", "image/gioco/gioco_scelta_etichetta.png"});
    m.addNumbers("image/gioco/gioco_scelta1_etichette_testo", kGrillCuts);
    m.addNumbers("image/gioco/cibi_disabilitati/gioco_cibo", kGrillCuts);
    m.addRange("image/gioco/grillmix/gioco_grillmix", 1, 15);

    m.addAll({"image/gioco/gioco_scelta2.png"});
    // Sides have no cooked or burnt picture, only the one in cibi_crudi and the disabled one. With
    // the cuts and ids 17 and 18, cibi_crudi ends up with 12 + 2 + 11 = 25 pictures.
    m.addNumbers("image/gioco/cibi_crudi/gioco_cibo", kSides);
    m.addNumbers("image/gioco/cibi_disabilitati/gioco_cibo", kSides);
    m.addRange("image/gioco/gioco_aggiunte", 1, 5);
    m.addAll({"image/gioco/gioco_scelta3_baffo.png"});
    m.addRange("image/gioco/gioco_scelta3_bolla", 1, 2);
    m.addRange("image/gioco/gioco_scelta3_ogg", 1, 6);
    // The two glasses: set 1 under taps 1 and 2, set 2 under tap 3.
    m.addRange("image/gioco/versa1/gioco_versa1_", 1, 60);
    // The prefix ends in an underscore to keep the set number apart from the frame number:
    // "gioco_versa2_0001.png". Each set has 60 frames.
    m.addRange("image/gioco/versa2/gioco_versa2_", 1, 60);

    m.addAll({"image/gioco/gioco_pop_rivedi.png"});
    m.addRange("image/gioco/gioco_pop_tasti", 1, 2);
}

// The two numbers in finale_omino are written differently: the group is padded and the variant is
// not, as in "finale_omino0001_2.png". That is why the name is put together by hand.
void addResults(ManifestBuilder& m) {
    for (int group = 1; group <= 3; ++group) {
        for (int variant = 1; variant <= 2; ++variant) {
            m.add("image/finale/finale_omino" + fourDigits(group) + "_" + std::to_string(variant) +
                  ".png");
        }
    }
    m.addRange("image/finale/finale_sfondi", 1, 2);
    m.addRange("image/finale/finale_menu", 1, 3);
    m.addRange("image/finale/finale_conto", 1, 3);
    m.addAll({"image/finale/finale_fumetto.png"});
    m.addRange("image/finale/finale_testi_ok", 1, 11);
    m.addAll({"image/finale/finale_testokogm.png", "image/finale/finale_testoko.png"});
    // Number 6 is missing between 5 and 7, hence the explicit list.
    m.addNumbers("image/navigazione/navigazione_tasti", {3, 4, 5, 7, 8, 9});
}

// The sfide_scelta range begins at 2, so there is no entry for number 1.
void addMenus(ManifestBuilder& m) {
    m.addAll({"image/home/home_login.png", "image/home/home_logout.png"});
    m.addRange("image/sfide/sfide_scelta", 2, 3);
    m.addRange("image/sfide/sfide_tasti_lato", 1, 2);
    m.addRange("image/altre/altre_box_classifica", 1, 3);
    m.addRange("image/altre/altre_testoboxclassifica", 1, 3);
}

// Pictures from image/altre and image/sfide are mixed here; the grouping into functions affects
// only the order of the manifest, not the paths.
void addCommunity(ManifestBuilder& m) {
    m.addAll({"image/altre/altre_sfondo_classifica.png",
              "image/altre/altre_box_classificasfide.png",
              "image/altre/altre_testoboxclassificasfide.png",
              "image/altre/altre_header_classificasfide.png", "image/sfide/sfide_sfondo.png",
              "image/sfide/sfide_box.png", "image/sfide/sfide_box_grande.png"});
    m.addRange("image/sfide/sfide_tasti_attive", 1, 2);
    m.addRange("image/sfide/sfide_tasti_passate", 1, 2);
    m.addRange("image/sfide/sfide_titolo", 1, 3);
    m.addAll({"image/sfide/sfide_casuale.png", "image/sfide/sfide_facebook.png",
              "image/sfide/sfide_messaggio.png", "image/sfide/sfide_riga.png",
              "image/sfide/sfide_social.png", "image/sfide/sfide_sfida.png",
              "image/sfide/sfide_lascia.png"});
    m.addRange("image/sfide/sfide_gioca", 1, 2);
    m.addRange("image/sfide/sfide_risultato", 1, 2);
    m.addAll({"image/sfide/sfide_rivincita.png", "image/sfide/sfide_versus.png",
              "image/sfide/sfide_ruota.png", "image/sfide/sfide_istruzioni_livello.png",
              "image/sfide/sfide_istruzioni_tempo.png"});
    // Gives six names, from "sfide_tempo1_0001.png" to "sfide_tempo3_0002.png"; the first number
    // is not padded, the second is.
    for (int n = 1; n <= 3; ++n)
        m.addRange("image/sfide/sfide_tempo" + std::to_string(n) + "_", 1, 2);
    m.addAll({"image/sfide/sfide_gioca_prima.png", "image/sfide/sfide_finale_pop.png"});
    m.addRange("image/sfide/sfide_finale_titolo", 1, 3);
    m.addRange("image/sfide/sfide_finale_pannello", 1, 2);
    m.addRange("image/sfide/sfide_finale_risultato", 1, 2);
    m.addAll({"image/sfide/sfide_finale_punteggio.png", "image/sfide/sfide_tasto_sfide.png"});
}

// Covers three folders: image/home, image/login and image/registrazione.
void addHome(ManifestBuilder& m) {
    m.addAll({"image/home/home_sfondo.png", "image/home/home_ombra.png",
              "image/home/home_sfondo_sfumo.png", "image/home/home_credits_tasto.png",
              "image/home/home_notifiche.png", "image/home/home_credits.png",
              "image/home/home_tasto_gioca.png", "image/home/home_tasto_classifica.png",
              "image/home/home_tasto_promo.png", "image/home/home_scelta_titolo_gioco.png",
              "image/home/home_scelta_titolo_classifica.png", "image/home/home_scelta_classica.png",
              "image/home/home_scelta_classifica1.png", "image/home/home_scelta_classifica2.png",
              "image/home/home_indietro.png", "image/home/home_loading.png",
              "image/home/home_giocatore.png"});
    m.addAll({"image/login/login_sfondo.png", "image/login/login_box.png",
              "image/login/login_box_corto.png", "image/login/login_box_medio.png",
              "image/login/login_etichetta_mail.png", "image/login/login_etichetta_nick.png",
              "image/login/login_etichetta_nome.png", "image/login/login_etichetta_cognome.png",
              "image/login/login_etichetta_data.png", "image/login/login_tasto.png",
              "image/login/login_invito.png", "image/login/login_registrati.png",
              "image/login/login_fb.png", "image/login/login_recupera_nick.png",
              "image/login/login_elimina_account.png", "image/login/privacy_sfondo.png",
              "image/login/privacy_titolo.png", "image/login/privacy_continua.png"});
    m.addRange("image/login/login_check", 1, 2);
    // These names carry a bare digit, "consenso_testo1.png". addRange would write
    // "consenso_testo0001.png" instead.
    for (int n = 1; n <= 4; ++n) m.add("image/login/consenso_testo" + std::to_string(n) + ".png");
    m.addAll({"image/registrazione/reg_sfondo_corto.png",
              "image/registrazione/reg_sfondo_lungo.png", "image/registrazione/reg_titolo.png",
              "image/registrazione/reg_scorri.png", "image/registrazione/reg_registrati.png",
              "image/registrazione/reg_didascalia.png"});
}

// Two entries lie in image/sfide. They are listed only here, and repeating them in addCommunity
// would make duplicates.
void addPromo(ManifestBuilder& m) {
    m.addAll({"image/promo/promo_sfondo.png", "image/promo/promo_box.png",
              "image/promo/promo_titolo.png", "image/promo/promo_finestra.png",
              "image/promo/promo_riga.png", "image/promo/promo_attiva.png",
              "image/promo/promo_lente.png", "image/promo/promo_timer.png",
              "image/sfide/sfide_indietro.png", "image/sfide/sfide_regolamento.png"});
}

// The order of these calls is the order of the manifest, and so of the cells on the contact sheet.
// Moving a call changes the layout but not the set of files.
std::vector<std::string> buildManifest() {
    ManifestBuilder m;
    addShell(m);
    addSounds(m);
    addGame(m);
    addResults(m);
    addMenus(m);
    addCommunity(m);
    addHome(m);
    addPromo(m);
    return m.take();
}

// Copies the matching paths in manifest order. The length is tested first, because the unsigned
// subtraction would wrap around for a path shorter than the suffix.
std::vector<std::string> withSuffix(const std::string& suffix) {
    std::vector<std::string> out;
    for (const auto& p : assetManifest()) {
        if (p.size() >= suffix.size() &&
            p.compare(p.size() - suffix.size(), suffix.size(), suffix) == 0)
            out.push_back(p);
    }
    return out;
}

}  // namespace

// Built on the first call; C++ makes that initialisation safe when several threads arrive
// together. The reference stays valid until the program ends. buildManifest and its helpers must
// not call this function, since that would re-enter the initialisation.
const std::vector<std::string>& assetManifest() {
    static const std::vector<std::string> manifest = buildManifest();
    return manifest;
}

// Returns a fresh copy on each call, so callers should keep the result instead of asking again
// inside a loop.
std::vector<std::string> manifestPictures() {
    return withSuffix(".png");
}

// Entries end in either .png or .mp3, so the two filters split the manifest without loss. A path
// with another extension would be in assetManifest but in neither of these lists.
std::vector<std::string> manifestSounds() {
    return withSuffix(".mp3");
}

}  // namespace tizzo::assets
