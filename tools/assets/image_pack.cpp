/*
 * Renders the manifest's pictures to PNG files on several threads and can lay the results out on
 * one labelled sheet. writePictures first pairs painters with manifest paths and draws nothing
 * until the two sets match exactly. writeContactSheet reads the finished files back from disk, so
 * it shows what the folder holds, whoever wrote it.
 */
#include "image_pack.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "canvas.h"
#include "manifest.h"
#include "picture_set.h"

namespace tizzo::assets {

// The maps and the work list hold pointers into pictures, so that list must outlive the workers;
// the joins below guarantee it. Painters run at the same time on separate canvases, so any state
// they share must be thread-safe.
void writePictures(const std::string& outDir, unsigned jobs) {
    const PictureList pictures = allPictures();
    std::map<std::string, const Picture*> byPath;
    for (const Picture& p : pictures) {
        if (!byPath.emplace(p.path, &p).second)
            throw std::runtime_error("two painters for " + p.path);
    }
    std::vector<const Picture*> work;
    for (const std::string& path : manifestPictures()) {
        const auto it = byPath.find(path);
        if (it == byPath.end()) throw std::runtime_error("no painter for " + path);
        work.push_back(it->second);
        // What remains after the loop is a painter without a manifest entry. Erasing also means
        // that a path listed twice in the manifest fails on its second turn.
        byPath.erase(it);
    }
    if (!byPath.empty())
        throw std::runtime_error("painter for a picture outside the manifest: " +
                                 byPath.begin()->first);

    std::atomic<std::size_t> next{0};
    std::mutex errorMutex;
    std::exception_ptr firstError;
    const auto worker = [&] {
        // The atomic increment hands each index to exactly one worker, and quick workers simply
        // take more.
        for (std::size_t i = next++; i < work.size(); i = next++) {
            try {
                const Picture& p = *work[i];
                Canvas canvas(p.width, p.height);
                p.draw(canvas.cr());
                // A cairo context keeps its first error, so one check after drawing covers all the
                // calls made on it.
                if (cairo_status(canvas.cr()) != CAIRO_STATUS_SUCCESS)
                    throw std::runtime_error(p.path + ": " +
                                             cairo_status_to_string(cairo_status(canvas.cr())));
                canvas.writePng(outDir + "/" + p.path);
            } catch (...) {
                // An exception leaving a thread would end the program. The first one is kept for
                // the caller, and the other pictures are still attempted.
                std::lock_guard lock(errorMutex);
                if (!firstError) firstError = std::current_exception();
            }
        }
    };
    std::vector<std::thread> threads;
    // The calling thread works too, so jobs = 4 starts three threads, and 0 or 1 starts none.
    for (unsigned t = 1; t < std::max(1u, jobs); ++t) threads.emplace_back(worker);
    worker();
    for (auto& t : threads) t.join();
    if (firstError) std::rethrow_exception(firstError);
}

void writeContactSheet(const std::string& outDir, const std::string& sheetPath) {
    const std::vector<std::string> paths = manifestPictures();
    constexpr int kCols = 14, kCellW = 150, kCellH = 132, kThumbW = 140, kThumbH = 104;
    // Rounds up: 14 pictures need one row, 15 need two.
    const int rows = static_cast<int>((paths.size() + kCols - 1) / kCols);
    Canvas sheet(kCols * kCellW, rows * kCellH);
    cairo_t* cr = sheet.cr();
    setColor(cr, hex(0x30343a));
    cairo_paint(cr);
    for (std::size_t i = 0; i < paths.size(); ++i) {
        const int cx = static_cast<int>(i % kCols) * kCellW,
                  cy = static_cast<int>(i / kCols) * kCellH;
        // Checkerboard so that transparency shows.
        for (int y = 0; y < kThumbH; y += 8)
            for (int x = 0; x < kThumbW; x += 8) {
                cairo_rectangle(cr, cx + 5 + x, cy + 4 + y, 8, 8);
                setColor(cr, ((x + y) / 8) % 2 ? hex(0x9a9a9a) : hex(0x6a6a6a));
                cairo_fill(cr);
            }
        cairo_surface_t* img =
            cairo_image_surface_create_from_png((outDir + "/" + paths[i]).c_str());
        if (cairo_surface_status(img) == CAIRO_STATUS_SUCCESS) {
            const double w = cairo_image_surface_get_width(img),
                         h = cairo_image_surface_get_height(img);
            // Fits the picture inside the thumbnail without ever enlarging it: 280 x 104 gets
            // scale 0.5 and becomes 140 x 52, centred with 26 units above and below.
            const double s = std::min({kThumbW / w, kThumbH / h, 1.0});
            cairo_save(cr);
            cairo_translate(cr, cx + 5 + (kThumbW - w * s) / 2, cy + 4 + (kThumbH - h * s) / 2);
            cairo_scale(cr, s, s);
            cairo_set_source_surface(cr, img, 0, 0);
            cairo_paint(cr);
            cairo_restore(cr);
        } else {
            // cairo reports a missing or unreadable file through the surface status, not a null
            // pointer, so the cell gets a marker and the sheet goes on.
            drawText(cr, "MANCA", cx + 75, cy + 56, {.size = 24, .fill = hex(0xff4040)});
        }
        cairo_surface_destroy(img);
        std::string label = paths[i];
        const auto slash = label.find_last_of('/');
        if (slash != std::string::npos) label = label.substr(slash + 1);
        // "image/home/home_login.png" is labelled "home_login".
        if (label.size() > 4 && label.ends_with(".png")) label.resize(label.size() - 4);
        drawText(cr, label, cx + 75, cy + 120, {.size = 11, .fill = {1, 1, 1}, .bold = false}, 144);
    }
    sheet.writePng(sheetPath);
}

}  // namespace tizzo::assets
