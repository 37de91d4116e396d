#include "domain/coupon/coupon_rules.h"
#include "domain/coupon/coupons.h"
#include "http/endpoint.h"
#include "http/risposta_xml.h"

namespace tizzo::server {
namespace {

// The client sends only the coupon's id, an unguessable token: holding it is what lets a
// player activate his coupon. The first activation's time stays.
Risposta activeCoupon(const Richiesta& r, Servizi& s) {
    const std::string id = r.parametri.get("idcoupon");
    if (!isCouponIdText(id)) throw Rifiuto("parameters");
    bool known = false;
    s.db.scrivi([&](Transazione& tx) { known = activateCoupon(tx, id, s.orologio.adesso(tx)); });
    if (!known) throw Rifiuto("unknown coupon");
    ElementoXml x("risposta");
    x.campo("esito", "True");
    return rispostaXml(x.xml());
}

const Endpoint::Registra reg({.percorso = "/rovenza/servizio_activeCoupon.aspx",
                              .nome = "activeCoupon",
                              .gestore = activeCoupon});

}  // namespace
}  // namespace tizzo::server
