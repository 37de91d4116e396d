#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "servizio_di_prova.h"

namespace tizzo::prova {
namespace {

namespace fs = std::filesystem;

// Pictures are served from the media folder without following a link anywhere below it: a
// link the folder holds (to a system file, or a folder outside) is a missing picture, and
// so is anything but a regular file.
TEST(Media, PicturesNeverFollowALinkNorServeAnythingButARegularFile) {
    ServizioDiProva s;
    const fs::path media = s.media();
    const fs::path fuori = s.cartella() / "fuori";
    fs::create_directories(fuori);
    std::ofstream(fuori / "segreto.jpg", std::ios::binary) << "segreto";
    std::ofstream(media / "promo" / "vera.jpg", std::ios::binary) << "\xff\xd8vera";

    struct Caso {
        const char* nome;
        std::string immagine;  // the contest's picture, relative to the media folder
        std::function<void()> prepara;
        bool servita;
    };
    const Caso casi[] = {
        {"a regular file", "promo/vera.jpg", [] {}, true},
        {"a link to a system file", "promo/passwd.jpg",
         [&] { fs::create_symlink("/etc/passwd", media / "promo" / "passwd.jpg"); }, false},
        {"a link to a picture of the folder", "promo/copia.jpg",
         [&] { fs::create_symlink(media / "promo" / "vera.jpg", media / "promo" / "copia.jpg"); },
         false},
        {"a folder on the way that is a link", "promo/altrove/segreto.jpg",
         [&] { fs::create_directory_symlink(fuori, media / "promo" / "altrove"); }, false},
        {"a FIFO", "promo/tubo.jpg",
         [&] { ASSERT_EQ(mkfifo((media / "promo" / "tubo.jpg").c_str(), 0600), 0); }, false},
        {"a folder", "promo/cartella.jpg",
         [&] { fs::create_directory(media / "promo" / "cartella.jpg"); }, false},
    };
    int numero = 0;
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        // The operator names a real picture; what lies there is changed afterwards, where
        // only the service's own reading stands between a phone and the file.
        const fs::path primo = media / fs::path(c.immagine).begin()->string() /
                               *std::next(fs::path(c.immagine).begin());
        fs::create_directories((media / c.immagine).parent_path());
        if (!fs::exists(media / c.immagine)) std::ofstream(media / c.immagine) << "\xff\xd8vera";
        ++numero;
        ASSERT_EQ(s.admin({"contest", "start", "--number", std::to_string(numero), "--type", "1",
                           "--picture", c.immagine}),
                  0);
        if (c.immagine != "promo/vera.jpg") fs::remove_all(primo);
        c.prepara();
        // The operator's own check refuses such a picture at once.
        if (!c.servita) {
            EXPECT_EQ(s.admin({"contest", "start", "--number", "99", "--type", "1", "--picture",
                               c.immagine}),
                      2);
        }
        const auto r = s.get("rovenza/promo/concorso_" + std::to_string(numero) + ".jpg");
        EXPECT_EQ(r.stato, c.servita ? 200 : 404);
        if (c.servita) {
            EXPECT_EQ(r.corpo, "\xff\xd8vera");
        }
        EXPECT_EQ(r.corpo.find("root:"), std::string::npos);
        EXPECT_EQ(r.corpo.find("segreto"), std::string::npos);
    }

    // Coupon pictures: a link as the file, and the coupon folder itself a link.
    fs::create_directories(media / "coupon");
    std::ofstream(media / "coupon" / "buono.jpg", std::ios::binary) << "buono";
    fs::create_symlink("/etc/passwd", media / "coupon" / "passwd.jpg");
    EXPECT_EQ(s.get("rovenza/promo/coupon/buono.jpg").corpo, "buono");
    EXPECT_EQ(s.get("rovenza/promo/coupon/passwd.jpg").stato, 404);
    fs::rename(media / "coupon", fuori / "coupon");
    fs::create_directory_symlink(fuori / "coupon", media / "coupon");
    EXPECT_EQ(s.get("rovenza/promo/coupon/buono.jpg").stato, 404);
}

}  // namespace
}  // namespace tizzo::prova
