#include "promo/immagine_remota.h"

#include "shell/app.h"

namespace tizzo {

std::shared_ptr<Image> immagineRemota(App& app, const ImmagineScaricata& scaricata, double x,
                                      double y) {
    if (!scaricata.ok || scaricata.percorso.empty()) return nullptr;
    auto img = app.stage.newImage(app.platform.assets.addExternalPicture(scaricata.percorso));
    // An error page or a truncated file has no readable size: nothing to show.
    if (img->size().w <= 0 || img->size().h <= 0) return nullptr;
    img->x = x;
    img->y = y;
    return img;
}

}  // namespace tizzo
