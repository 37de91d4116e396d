#include "core/file_media.h"
#include "domain/coupon/coupons.h"
#include "http/endpoint.h"

namespace tizzo::server {
namespace {

// The coupon pictures, from the media folder's coupon/ folder; only names the operator could
// have given are looked up, so a path cannot lead elsewhere.
Risposta couponPicture(const Richiesta& r, Servizi& s) {
    const std::string prefix = std::string("/rovenza/") + kCouponPicturePath;
    const std::string name = r.percorso.substr(prefix.size());
    if (!isCouponPictureName(name) || s.config.media.empty()) throw Rifiuto("name");
    auto data = leggiFileMedia(s.config.media, std::filesystem::path("coupon") / name,
                               kMassimoImmagineMedia);
    if (!data) throw Rifiuto("missing");
    Risposta out;
    out.tipo = name.ends_with(".png") ? "image/png" : "image/jpeg";
    out.corpo = std::move(*data);
    return out;
}

const Endpoint::Registra reg({.percorso = std::string("/rovenza/") + kCouponPicturePath,
                              .nome = "coupon_picture",
                              .gestore = couponPicture,
                              .prefisso = true,
                              .xml = false,
                              .lettura = true});

}  // namespace
}  // namespace tizzo::server
