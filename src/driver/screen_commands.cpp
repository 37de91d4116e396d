/*
 * Registers two driver commands: one renders the headless stage to a PNG file, the other lists the
 * asset paths noted as missing. Both lambdas hold the Driver by reference, so it must outlive
 * them.
 */
#include <memory>

#include "driver/driver.h"
#include "platform/sdl/offscreen_canvas.h"
#include "platform/sdl/sdl_text_fields.h"
#include "platform/sdl/ttf_measurer.h"

namespace tizzo {

void registerScreenCommands(Driver& d) {
    // Made on the first screenshot, so scripts that take none never start SDL video.
    auto canvas = std::make_shared<std::unique_ptr<OffscreenCanvas>>();
    // The shared_ptr keeps this lambda copyable, which a captured unique_ptr would not.
    d.addCommand("screenshot", [&d, canvas](const Driver::Args& a, const std::string&) {
        if (a.size() != 1) throw DriverError("usage: screenshot FILE");
        auto& hp = d.headless();
        if (!*canvas) {
            // Draw with the faces the layout was measured with.
            auto* ttf = dynamic_cast<TtfTextMeasurer*>(hp.measurer.get());
            auto fonts = ttf ? ttf->fonts() : std::make_shared<FontLibrary>();
            *canvas = std::make_unique<OffscreenCanvas>(static_cast<int>(hp.stage.width()),
                                                        static_cast<int>(hp.stage.height()),
                                                        hp.assets, fonts);
            // Size and fonts are captured by value on the first screenshot; later ones reuse the
            // same canvas and overlay.
            const double w = hp.stage.width(), h = hp.stage.height();
            (*canvas)->overlay = [&hp, fonts, w, h](SDL_Renderer* r, const ViewTransform& v) {
                paintTextFields(r, hp.textFields, *fonts, v, w, h, true);
            };
        }
        // A canvas that failed is kept, so later calls test it again instead of building another.
        if (!(*canvas)->ok()) throw DriverError("cannot draw the screen");
        (*canvas)->render(hp.stage.root());
        if (!(*canvas)->savePng(a[0])) throw DriverError("cannot write " + a[0]);
    });
    d.addCommand("missing", [&d](const Driver::Args& a, const std::string&) {
        if (!a.empty()) throw DriverError("usage: missing");
        const auto& missing = d.headless().assets.missing();
        // An empty list still prints one line, so a script can tell "none" from no answer.
        if (missing.empty()) d.out() << "missing none\n";
        for (const auto& path : missing) d.out() << "missing " << path << '\n';
    });
}

}  // namespace tizzo
