#include <fstream>
#include <sstream>

#include "domain/coupon/coupons.h"
#include "http/endpoint.h"

namespace tizzo::server {
namespace {

constexpr std::size_t kMaxPictureBytes = 8 * 1024 * 1024;

// The coupon pictures, from the media folder's coupon/ folder; only names the operator could
// have given are looked up, so a path cannot lead elsewhere.
Risposta couponPicture(const Richiesta& r, Servizi& s) {
    const std::string prefix = std::string("/rovenza/") + kCouponPicturePath;
    const std::string name = r.percorso.substr(prefix.size());
    if (!isCouponPictureName(name) || s.config.media.empty()) throw Rifiuto("name");
    const auto path = s.config.media / "coupon" / name;
    std::ifstream in(path, std::ios::binary);
    if (!in) throw Rifiuto("missing");
    std::ostringstream data;
    data << in.rdbuf();
    if (data.str().size() > kMaxPictureBytes) throw Rifiuto("too large");
    Risposta out;
    out.tipo = name.ends_with(".png") ? "image/png" : "image/jpeg";
    out.corpo = data.str();
    return out;
}

const Endpoint::Registra reg({.percorso = std::string("/rovenza/") + kCouponPicturePath,
                              .nome = "coupon_picture",
                              .gestore = couponPicture,
                              .prefisso = true,
                              .xml = false});

}  // namespace
}  // namespace tizzo::server
