/*
 * Validates account data and creates, updates, finds and deletes accounts. The validators need no
 * database; the rest works in the caller's transaction and leaves the commit to it. Registration
 * and update check uniqueness but do not call validaDati, so the caller must run it first.
 * Uniqueness and lookups go through the stored mail_key and nick_key, which therefore have to be
 * written together with the mail and nickname. Creating, updating and deleting also record a
 * change through scriviCambio.
 */
#include "domain/accounts.h"

#include <cstdio>
#include <ctime>
#include <random>

#include "core/testo.h"
#include "domain/facebook.h"
#include "feed/change_log.h"

namespace tizzo::server {

namespace {

// Counts the bytes that are not UTF-8 continuations, so "é", two bytes, counts as one. The result
// is a true character count only for well-formed text.
std::size_t codePoints(const std::string& s) {
    std::size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xc0) != 0x80) ++n;
    return n;
}

// Uniqueness is checked against account_ids, where the id is recorded at once. eliminaAccount
// issues no delete on that table, so deleting an account does not by itself free its id.
std::int64_t nuovoId(Transazione& tx) {
    // One generator per thread, since a shared engine would need a lock.
    thread_local std::mt19937_64 rng{std::random_device{}()};
    // Ten to fifteen digits: never guessed by counting, well inside a double's exact range.
    std::uniform_int_distribution<std::int64_t> d(1'000'000'000LL, 999'999'999'999'999LL);
    for (;;) {
        std::int64_t id = d(rng);
        if (!tx.una("SELECT 1 FROM account_ids WHERE id = ?", {id})) {
            tx.esegui("INSERT INTO account_ids (id) VALUES (?)", {id});
            return id;
        }
    }
}

void cambioNick(Transazione& tx, std::int64_t id, const std::string& nick) {
    Cambio c;
    c.tipo = Cambio::Tipo::Nick;
    c.account = id;
    c.nick = nick;
    scriviCambio(tx, c);
}

bool ascii(char c, const char* ammessi) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    for (const char* a = ammessi; *a; ++a)
        if (*a == c) return true;
    return false;
}

}  // namespace

bool mailValida(const std::string& mail) {
    if (mail.size() < 3 || mail.size() > 254) return false;
    auto at = mail.find('@');
    // The index of '@' is also the length of the local part, so this bounds it to 1 to 64 bytes. A
    // second '@' is refused as well.
    if (at == std::string::npos || at == 0 || at > 64 ||
        mail.find('@', at + 1) != std::string::npos)
        return false;
    std::string locale = mail.substr(0, at), dominio = mail.substr(at + 1);
    for (char c : locale)
        if (!ascii(c, ".!#$%&'*+/=?^_`{|}~-")) return false;
    if (locale.front() == '.' || locale.back() == '.' || locale.find("..") != std::string::npos)
        return false;
    // With the dot checks below, this guarantees two non-empty labels; "a.b" is the shortest
    // domain accepted.
    if (dominio.size() < 3 || dominio.find('.') == std::string::npos) return false;
    for (char c : dominio)
        if (!ascii(c, ".-")) return false;
    if (dominio.front() == '.' || dominio.back() == '.' || dominio.find("..") != std::string::npos)
        return false;
    return true;
}

bool nickValido(const std::string& nick) {
    // testoValido lets tab and newline through, so they are refused here. It also runs before the
    // count, which relies on well-formed text.
    if (!testoValido(nick) || nick.find_first_of("\t\n") != std::string::npos) return false;
    auto n = codePoints(nick);
    return n >= 2 && n <= 20;
}

// The day is taken in UTC, whatever the host's time zone.
std::string dataDi(std::int64_t epoch) {
    std::time_t t = static_cast<std::time_t>(epoch);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
    return buf;
}

// Accepts unpadded parts and returns the padded form: "2004-2-9" becomes "2004-02-09". `oggi` must
// be padded the same way for the comparison at the end.
std::optional<std::string> dataNascita(const std::string& testo, const std::string& oggi) {
    auto a = testo.find('-');
    // With no first dash b becomes npos too, so the next line refuses missing and surplus dashes
    // alike.
    auto b = a == std::string::npos ? a : testo.find('-', a + 1);
    if (b == std::string::npos || testo.find('-', b + 1) != std::string::npos) return std::nullopt;
    auto y = intero(testo.substr(0, a), 1901, 9999);
    auto m = intero(testo.substr(a + 1, b - a - 1), 1, 12);
    auto d = intero(testo.substr(b + 1), 1, 31);
    if (!y || !m || !d) return std::nullopt;
    static const int giorni[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Century years are leap only when divisible by 400: 2000 is, 2100 is not, so 2100-02-29 fails
    // against a limit of 28.
    bool bisestile = (*y % 4 == 0 && *y % 100 != 0) || *y % 400 == 0;
    long long limite = giorni[*m - 1] + (*m == 2 && bisestile ? 1 : 0);
    if (*d > limite) return std::nullopt;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04lld-%02lld-%02lld", static_cast<long long>(*y),
                  static_cast<long long>(*m), static_cast<long long>(*d));
    std::string out = buf;
    // Fixed-width year, month and day make text order the same as date order. Today itself is
    // accepted.
    if (out > oggi) return std::nullopt;
    return out;
}

// Returns the first failure found, so the order of the checks decides which code the caller sees.
// Names and birth date are examined only for contest entries.
int validaDati(const DatiAccount& d, const std::string& oggi) {
    if (!mailValida(d.mail) || !nickValido(d.nick)) return kMailNick;
    if (d.privacy1 != 1) return kConsenso1;
    if (d.concorso) {
        if (d.privacy3 != 1 || d.privacy4 != 1) return kConsensiConcorso;
        // Names: letters (any script), spaces, apostrophes, hyphens and dots; no digits or
        // other signs.
        auto nomeOk = [](const std::string& s) {
            auto n = codePoints(s);
            if (n < 1 || n > 40 || !testoValido(s)) return false;
            bool lettera = false;
            for (unsigned char c : s) {
                // Bytes outside ASCII count as letters, which admits accented and non-Latin names
                // without a Unicode table.
                if (c >= 0x80 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
                    lettera = true;
                else if (c != ' ' && c != '\'' && c != '-' && c != '.')
                    return false;
            }
            // At least one letter is required, so "-." fails although its signs are allowed.
            return lettera;
        };
        if (!nomeOk(d.nome) || !nomeOk(d.cognome) || !dataNascita(d.data, oggi))
            return kDatiConcorso;
    }
    return kOk;
}

namespace {
// `escluso` lets an account keep its own mail and nickname during an update. Registration passes
// 0, which nuovoId cannot draw, so no new account is left out of the check.
int controllaUnicita(Transazione& tx, const DatiAccount& d, std::int64_t escluso) {
    if (tx.una("SELECT 1 FROM accounts WHERE mail_key = ? AND id <> ?",
               {chiaveTesto(d.mail), escluso}))
        return kMailPresa;
    if (tx.una("SELECT 1 FROM accounts WHERE nick_key = ? AND id <> ?",
               {chiaveTesto(d.nick), escluso}))
        return kNickPreso;
    if (!d.fbId.empty() &&
        tx.una("SELECT 1 FROM accounts WHERE fb_id = ? AND id <> ?", {d.fbId, escluso}))
        return kFacebookPreso;
    return kOk;
}
}  // namespace

int registraAccount(Transazione& tx, const DatiAccount& d, std::int64_t adesso, std::int64_t& id) {
    if (!d.fbId.empty() && !facebookIdValido(d.fbId)) return kMailNick;
    // Relies on kOk being zero: another code returns before anything is written, with `id`
    // untouched.
    if (int c = controllaUnicita(tx, d, 0)) return c;
    id = nuovoId(tx);
    // Outside the contest the birth date is stored empty even if one was sent.
    std::string data = d.concorso ? dataNascita(d.data, dataDi(adesso)).value_or("") : "";
    tx.esegui(
        "INSERT INTO accounts (id, mail, mail_key, nick, nick_key, nome, cognome, birth_date, "
        "privacy1, privacy2, "
        "privacy3, privacy4, fb_id, created_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {id, d.mail, chiaveTesto(d.mail), d.nick, chiaveTesto(d.nick), d.nome, d.cognome, data,
         static_cast<std::int64_t>(d.privacy1), static_cast<std::int64_t>(d.privacy2),
         static_cast<std::int64_t>(d.privacy3), static_cast<std::int64_t>(d.privacy4),
         d.fbId.empty() ? Valore{} : Valore{d.fbId}, adesso});
    cambioNick(tx, id, d.nick);
    return kOk;
}

int aggiornaAccount(Transazione& tx, std::int64_t id, const DatiAccount& d) {
    if (int c = controllaUnicita(tx, d, id)) return c;
    // The far-future limit switches off the not-after-today check, as this function receives no
    // clock. A date that does not parse is stored as empty.
    std::string data = dataNascita(d.data, "9999-12-31").value_or("");
    // fb_id is not among the columns set, so an update leaves the Facebook link as it was.
    tx.esegui(
        "UPDATE accounts SET mail = ?, mail_key = ?, nick = ?, nick_key = ?, nome = ?, cognome = "
        "?, birth_date = ?, "
        "privacy1 = ?, privacy2 = ?, privacy3 = ?, privacy4 = ? WHERE id = ?",
        {d.mail, chiaveTesto(d.mail), d.nick, chiaveTesto(d.nick), d.nome, d.cognome, data,
         static_cast<std::int64_t>(d.privacy1), static_cast<std::int64_t>(d.privacy2),
         static_cast<std::int64_t>(d.privacy3), static_cast<std::int64_t>(d.privacy4), id});
    // Recorded on each successful update, even when the nickname stayed the same.
    cambioNick(tx, id, d.nick);
    return kOk;
}

std::optional<Account> accountDaMailNick(Transazione& tx, const std::string& mail,
                                         const std::string& nick) {
    auto k1 = chiaveTesto(mail), k2 = chiaveTesto(nick);
    if (k1.empty() || k2.empty()) return std::nullopt;
    // Both keys must match the same row; a mail and a nickname from two accounts find nothing.
    auto r = tx.una("SELECT id FROM accounts WHERE mail_key = ? AND nick_key = ?", {k1, k2});
    if (!r) return std::nullopt;
    return leggiAccount(tx, r->intero(0));
}

bool datiConcorsoCompleti(const Account& a) {
    return a.privacy3 == 1 && a.privacy4 == 1 && !a.nome.empty() && !a.cognome.empty() &&
           !a.dataNascita.empty();
}

std::optional<Account> accountDaMail(Transazione& tx, const std::string& mail) {
    auto k = chiaveTesto(mail);
    if (k.empty()) return std::nullopt;
    auto r = tx.una("SELECT id FROM accounts WHERE mail_key = ?", {k});
    if (!r) return std::nullopt;
    return leggiAccount(tx, r->intero(0));
}

// Sets the first consent unconditionally and the second from `newsletter`; the two contest
// consents keep their values.
void registraConsenso(Transazione& tx, std::int64_t id, bool newsletter) {
    tx.esegui("UPDATE accounts SET privacy1 = 1, privacy2 = ? WHERE id = ?",
              {std::int64_t{newsletter ? 1 : 0}, id});
}

// Device tokens are looked up by account before its row is deleted, while that link can still be
// read. One change goes out per token, then one for the account.
void eliminaAccount(Transazione& tx, std::int64_t id) {
    // Every instance drops the account from its boards and its devices' queues.
    for (const auto& t : tx.esegui("SELECT token FROM device_tokens WHERE account_id = ?", {id})) {
        Cambio c;
        c.tipo = Cambio::Tipo::Dispositivo;
        c.token = t.testo(0);
        c.n = -1;
        scriviCambio(tx, c);
    }
    Cambio c;
    c.tipo = Cambio::Tipo::Rimosso;
    c.account = id;
    scriviCambio(tx, c);
    tx.esegui("DELETE FROM accounts WHERE id = ?", {id});
}

}  // namespace tizzo::server
