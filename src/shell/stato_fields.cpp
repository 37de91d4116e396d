/*
 * Gives text access to StatoGlobale by field name, through one table that pairs each name with a
 * pointer to a member. statoGet and statoSet look a name up there, and std::visit then picks the
 * conversion that fits the member's type; statoFieldNames lists the same table. The fields
 * facebook_me and couponList stand outside it: statoGet answers for them with a summary, while
 * statoSet refuses them and the list of names leaves them out.
 */
#include <charconv>
#include <cmath>
#include <functional>
#include <variant>

#include "shell/stato_globale.h"

namespace tizzo {

namespace {

using Member = std::variant<std::string StatoGlobale::*, bool StatoGlobale::*, int StatoGlobale::*,
                            long long StatoGlobale::*, double StatoGlobale::*>;

// Built on the first call and shared by reference afterwards. A new member of StatoGlobale can be
// reached by name only once it has a row here, and nothing warns when the row is forgotten. A
// member of a type that Member does not hold will not compile until the variant and both visitors
// can deal with it.
const std::map<std::string, Member>& fields() {
    static const std::map<std::string, Member> table = {
        {"link_servizi", &StatoGlobale::link_servizi},
        {"user_id", &StatoGlobale::user_id},
        {"user_nick", &StatoGlobale::user_nick},
        {"user_mail", &StatoGlobale::user_mail},
        {"user_codice", &StatoGlobale::user_codice},
        {"tipoLogin", &StatoGlobale::tipoLogin},
        {"loggato", &StatoGlobale::loggato},
        {"loggato_with_fb", &StatoGlobale::loggato_with_fb},
        {"loggato_with_tw", &StatoGlobale::loggato_with_tw},
        {"primo_login_fb", &StatoGlobale::primo_login_fb},
        {"openLogin", &StatoGlobale::openLogin},
        {"codiceContest", &StatoGlobale::codiceContest},
        {"fbAppId", &StatoGlobale::fbAppId},
        {"user_livello", &StatoGlobale::user_livello},
        {"notifiche", &StatoGlobale::notifiche},
        {"deviceToken", &StatoGlobale::deviceToken},
        {"deviceType", &StatoGlobale::deviceType},
        {"udid", &StatoGlobale::udid},
        {"punteggio", &StatoGlobale::punteggio},
        {"clienti_serviti", &StatoGlobale::clienti_serviti},
        {"livello", &StatoGlobale::livello},
        {"grillMix", &StatoGlobale::grillMix},
        {"partitaPerConcorso", &StatoGlobale::partitaPerConcorso},
        {"sfida_livello", &StatoGlobale::sfida_livello},
        {"sfida_tempo", &StatoGlobale::sfida_tempo},
        {"sfida_stringa", &StatoGlobale::sfida_stringa},
        {"sfida_tipo_finale", &StatoGlobale::sfida_tipo_finale},
        {"sfida_id", &StatoGlobale::sfida_id},
        {"sfidato_id", &StatoGlobale::sfidato_id},
        {"sfidato_nick", &StatoGlobale::sfidato_nick},
        {"concorsoAttivo", &StatoGlobale::concorsoAttivo},
        {"nConcorsoAttivo", &StatoGlobale::nConcorsoAttivo},
        {"nConcorsoAttivoPromo", &StatoGlobale::nConcorsoAttivoPromo},
        {"tipoConcorsoAttivo", &StatoGlobale::tipoConcorsoAttivo},
        {"qualeClassifica", &StatoGlobale::qualeClassifica},
        {"online", &StatoGlobale::online},
        {"primaPagina", &StatoGlobale::primaPagina},
        {"primaPaginaIntro", &StatoGlobale::primaPaginaIntro},
        {"paginaAperta", &StatoGlobale::paginaAperta},
        {"tipoHelp", &StatoGlobale::tipoHelp},
        {"inpausa", &StatoGlobale::inpausa},
        {"inpausaBack", &StatoGlobale::inpausaBack},
        {"model", &StatoGlobale::model},
        {"font", &StatoGlobale::font},
        {"fontsize", &StatoGlobale::fontsize},
        {"middleX", &StatoGlobale::middleX},
        {"middleY", &StatoGlobale::middleY},
        {"leftX", &StatoGlobale::leftX},
        {"rightX", &StatoGlobale::rightX},
        {"clienti_livello", &StatoGlobale::clienti_livello},
        {"stepCotturaGrillMix", &StatoGlobale::stepCotturaGrillMix},
        {"inSfida", &StatoGlobale::inSfida},
        {"sfidante", &StatoGlobale::sfidante},
        {"serverDate", &StatoGlobale::serverDate},
        {"musicaSound1", &StatoGlobale::musicaSound1},
        {"backgroundMusic1Channel", &StatoGlobale::backgroundMusic1Channel},
    };
    return table;
}

// Writes the shortest text that reads back as the same double, whatever the locale: 658.0 becomes
// "658" and 0.5 becomes "0.5". statoSet can therefore take back a finite value printed here
// without loss.
std::string formatNumber(double v) {
    char buf[64];
    // to_chars writes no terminating zero, so the string is built from the range up to `end`.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : "0";
}

}  // namespace

// Returns nullopt for an unknown name, which keeps it apart from a known string field that is
// empty.
std::optional<std::string> statoGet(const StatoGlobale& s, const std::string& field) {
    // Both special names are answered before the lookup because the table has no row for them.
    // Only the presence of facebook_me is told: an empty map still gives "set".
    if (field == "facebook_me") return s.facebook_me ? "set" : "none";
    if (field == "couponList") return std::to_string(s.couponList.size());
    auto it = fields().find(field);
    if (it == fields().end()) return std::nullopt;
    // The lambda is instantiated once for each type in Member. decay_t strips the const and the
    // reference that `s.*m` carries here; without it no is_same_v test below would match.
    return std::visit(
        [&](auto m) -> std::string {
            using T = std::decay_t<decltype(s.*m)>;
            // bool has to be tested before is_integral_v, which holds for bool too: otherwise true
            // would come out as "1", a text statoSet does not accept for a bool.
            if constexpr (std::is_same_v<T, std::string>)
                return s.*m;
            else if constexpr (std::is_same_v<T, bool>)
                return (s.*m) ? "true" : "false";
            else if constexpr (std::is_integral_v<T>)
                return std::to_string(s.*m);
            else
                return formatNumber(s.*m);
        },
        it->second);
}

// Whenever this returns false the state is unchanged, as each branch checks the whole value before
// it assigns.
bool statoSet(StatoGlobale& s, const std::string& field, const std::string& value) {
    auto it = fields().find(field);
    if (it == fields().end()) return false;
    return std::visit(
        [&](auto m) -> bool {
            using T = std::decay_t<decltype(s.*m)>;
            // A string field takes any text, the empty one included.
            if constexpr (std::is_same_v<T, std::string>) {
                s.*m = value;
                return true;
            } else if constexpr (std::is_same_v<T, bool>) {
                // Only these exact spellings count; "1" and "True" are refused.
                if (value != "true" && value != "false") return false;
                s.*m = value == "true";
                return true;
            } else {
                // Parsed into a local of the member's own type, so the range follows the field:
                // "3000000000" fits the long long sfida_id but is refused for a 32-bit int.
                T v{};
                auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
                // from_chars stops at the first character it cannot use, so the end is compared as
                // well: "12x", or "1.5" for an int, is refused. Empty text, a leading space and a
                // leading plus sign fail too.
                if (ec != std::errc() || p != value.data() + value.size()) return false;
                // from_chars reads "inf" and "nan" as valid doubles; they are kept out of the
                // state here.
                if constexpr (std::is_floating_point_v<T>)
                    if (!std::isfinite(v)) return false;
                s.*m = v;
                return true;
            }
        },
        it->second);
}

// Names come in the map's sorted order, not in the order of declaration, and each one works with
// both statoGet and statoSet.
std::vector<std::string> statoFieldNames() {
    std::vector<std::string> names;
    for (auto& [k, v] : fields()) names.push_back(k);
    return names;
}

}  // namespace tizzo
