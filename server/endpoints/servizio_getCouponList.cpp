/*
 * Answers a player's coupon list as XML, built inside one read transaction. The account is checked
 * before a field is written, and a single clock reading is both sent out and used to select the
 * coupons, so the list and the client's countdown start from the same moment.
 */
#include "domain/account.h"
#include "domain/coupon/coupons.h"
#include "http/endpoint.h"
#include "http/risposta_xml.h"

namespace tizzo::server {
namespace {

// Child 2 the service's clock, child 3 the coupons still within their validity: the client
// counts down from that clock alone.
Risposta getCouponList(const Richiesta& r, Servizi& s) {
    const auto player = idAccount(r.parametri.get("iduser"));
    if (!player) throw Rifiuto("parameters");
    ElementoXml x("risposta");
    s.db.leggi([&](Transazione& tx) {
        if (!leggiAccount(tx, *player)) throw Rifiuto("no account");
        const std::int64_t now = s.orologio.adesso(tx);
        x.campo("esito", "True");
        x.campo("adesso", now);
        auto& list = x.figlio("coupon");
        for (const auto& c : listedCoupons(tx, *player, now)) {
            auto& rec = list.figlio("voce");
            rec.campo("id", c.id);
            rec.segnaposto();
            rec.segnaposto();
            // The test is on presence, not value: a coupon not yet activated gives an empty time
            // and "0", one activated at 1700000000 gives "1700000000" and "1".
            rec.campo("attivato", c.activatedAt ? std::to_string(*c.activatedAt) : "");
            rec.campo("attivo", c.activatedAt ? "1" : "0");
            rec.campo("titolo", c.title);
            rec.segnaposto();
            rec.campo("immagine", std::string(kCouponPicturePath) + c.picture);
            rec.segnaposto();
            rec.campo("ore", c.hours);
        }
    });
    return rispostaXml(x.xml());
}

const Endpoint::Registra reg({.percorso = "/rovenza/servizio_getCouponList.aspx",
                              .nome = "getCouponList",
                              .gestore = getCouponList,
                              .lettura = true});

}  // namespace
}  // namespace tizzo::server
