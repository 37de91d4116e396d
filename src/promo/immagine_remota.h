#pragma once

#include <memory>

#include "platform/scene.h"
#include "service/servizio.h"

namespace tizzo {

class App;

// The picture object of a download of the temporary folder, centred at (x, y); null when
// the download failed or the file is not a picture that can be shown.
std::shared_ptr<Image> immagineRemota(App& app, const ImmagineScaricata& scaricata, double x,
                                      double y);

}  // namespace tizzo
