/*
 * Finds the contest that counts at a given moment, looks contests up by number and checks picture
 * paths. The lookups that return a whole contest share one column list and one row conversion, and
 * all of them read inside the caller's transaction; nothing here writes.
 */
#include "domain/concorsi.h"

#include "domain/accounts.h"

namespace tizzo::server {

namespace {
// Columns are read by position, so their order in kCampi must match both these indexes and the
// order of the fields in Concorso.
Concorso daRiga(const Riga& r) {
    return {r.intero(0), r.intero(1), r.testo(2), r.testo(3), r.testo(4), r.intero(5) != 0};
}
constexpr const char* kCampi = "SELECT number, type, picture, starts, ends, active FROM contests ";
}  // namespace

std::optional<Concorso> concorsoInCorso(Transazione& tx, std::int64_t adesso) {
    std::string oggi = dataDi(adesso);
    // Dates are compared as text, which for YYYY-MM-DD is also their order in time. Both ends
    // count: a contest that starts and ends today runs today.
    auto r =
        tx.una(std::string(kCampi) +
                   "WHERE active = 1 AND (starts = '' OR starts <= ?) AND (ends = '' OR ends >= ?) "
                   "ORDER BY created_at DESC LIMIT 1",
               {oggi, oggi});
    if (!r) return std::nullopt;
    return daRiga(*r);
}

std::int64_t numeroPromo(Transazione& tx, std::int64_t adesso) {
    if (auto c = concorsoInCorso(tx, adesso)) return c->numero;
    auto r = tx.una("SELECT number FROM contests ORDER BY created_at DESC, number DESC LIMIT 1");
    return r ? r->intero(0) : 0;
}

std::optional<Concorso> concorso(Transazione& tx, std::int64_t numero) {
    auto r = tx.una(std::string(kCampi) + "WHERE number = ?", {numero});
    if (!r) return std::nullopt;
    return daRiga(*r);
}

bool percorsoMediaValido(const std::string& p) {
    if (p.empty() || p.size() > 200 || p.front() == '/') return false;
    for (char c : p) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                  c == '.' || c == '_' || c == '-' || c == '/';
        if (!ok) return false;
    }
    std::size_t pos = 0;
    // `<=` gives a path ending in '/' one more round: for "a/" the second part starts at 2, the
    // size, comes out empty and is refused.
    while (pos <= p.size()) {
        auto fine = p.find('/', pos);
        if (fine == std::string::npos) fine = p.size();
        auto parte = p.substr(pos, fine - pos);
        if (parte.empty() || parte == "." || parte == "..") return false;
        pos = fine + 1;
    }
    return true;
}

}  // namespace tizzo::server
