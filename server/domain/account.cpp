/*
 * Reads accounts and nicknames through the caller's transaction, and holds the text rules that
 * turn request parameters into ids and matching keys. The key function builds on the trimming one,
 * so both agree on what counts as surrounding space.
 */
#include "domain/account.h"

#include <vector>

#include "core/testo.h"

namespace tizzo::server {

std::optional<Account> leggiAccount(Transazione& tx, std::int64_t id) {
    // Columns are read by position below, so the order here and the indexes must change together.
    // COALESCE turns a NULL fb_id into an empty string.
    auto r = tx.una(
        "SELECT id, mail, nick, nome, cognome, birth_date, COALESCE(fb_id, ''), code, privacy1, "
        "privacy2, privacy3, "
        "privacy4, level, house FROM accounts WHERE id = ?",
        {id});
    if (!r) return std::nullopt;
    Account a;
    a.id = r->intero(0);
    a.mail = r->testo(1);
    a.nick = r->testo(2);
    a.nome = r->testo(3);
    a.cognome = r->testo(4);
    a.dataNascita = r->testo(5);
    a.fbId = r->testo(6);
    a.codice = r->testo(7);
    a.privacy1 = static_cast<int>(r->intero(8));
    a.privacy2 = static_cast<int>(r->intero(9));
    a.privacy3 = static_cast<int>(r->intero(10));
    a.privacy4 = static_cast<int>(r->intero(11));
    a.livello = static_cast<int>(r->intero(12));
    a.casa = r->intero(13) != 0;
    return a;
}

std::unordered_map<std::int64_t, std::string> nickDi(Transazione& tx,
                                                     const std::vector<std::int64_t>& ids) {
    std::unordered_map<std::int64_t, std::string> out;
    // Without this an empty list would still produce one placeholder with no value to bind.
    if (ids.empty()) return out;
    // One statement, one placeholder per id.
    std::string sql = "SELECT id, nick FROM accounts WHERE id IN (?";
    for (std::size_t i = 1; i < ids.size(); ++i) sql += ",?";
    sql += ")";
    std::vector<Valore> valori(ids.begin(), ids.end());
    for (const auto& riga : tx.esegui(sql, valori)) out[riga.intero(0)] = riga.testo(1);
    return out;
}

std::optional<std::int64_t> idAccount(const std::string& testo) {
    // Refusing a leading zero leaves one spelling per id: "42" passes, "042" does not.
    if (testo.empty() || testo[0] == '0' || testo.size() > 16) return std::nullopt;
    // The upper bound is 2^53 - 1, so an id stays exact when held in a double.
    auto v = intero(testo, 1, 9'007'199'254'740'991LL);
    if (!v) return std::nullopt;
    return *v;
}

std::string pulito(const std::string& s) {
    auto b = s.find_first_not_of(" \t\n");
    if (b == std::string::npos) return "";
    auto e = s.find_last_not_of(" \t\n");
    return s.substr(b, e - b + 1);
}

std::string chiaveTesto(const std::string& s) {
    std::string k = pulito(s);
    // Bytes of non-ASCII letters stay as they are, which keeps UTF-8 intact: " Bob" becomes "bob",
    // but "É" is not folded.
    for (auto& c : k)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return k;
}

}  // namespace tizzo::server
