/*
 * Gives the result pages their common drawing, sound and button helpers. A page builds a
 * SchermataFinale on its own app, group and scope, then calls the helpers in the order the pieces
 * should enter the group. The object keeps only references, so all three must outlive it.
 */
#include "results/finale_parti.h"

#include "shell/app.h"
#include "shell/qv_util.h"

namespace tizzo {

SchermataFinale::SchermataFinale(App& app, Group& gruppo, Scope& scope)
    : app_(app), gruppo_(gruppo), scope_(scope) {}

void SchermataFinale::sfondo(const std::string& path) {
    const auto& st = app_.stato;
    qv_util::inserisciImg(app_, gruppo_, path, st.middleX, st.middleY, "finaleSfondo");
    qv_util::inserisciImg(app_, gruppo_, "image/sfumatura.png", st.middleX, st.middleY,
                          "finaleSfumatura");
}

void SchermataFinale::numero(long long value, double x, double y, double scale, int align,
                             const std::string& name) {
    auto n = creaNumero(app_, std::to_string(value), "tipo2", align, 18);
    n->name = name;
    n->x = x;
    n->y = y;
    n->xScale = n->yScale = scale;
    gruppo_.insert(n);
}

std::shared_ptr<Image> SchermataFinale::tasto(const std::string& path, double x, double y,
                                              const std::string& name, const std::string& page) {
    auto b = qv_util::inserisciImg(app_, gruppo_, path, x, y, name);
    qv_util::tastizza(app_, scope_, b, page);
    return b;
}

int SchermataFinale::estraiVariante() {
    // Each call makes a new draw, so a page calls this once and passes the same result to the
    // picture and the voice.
    return app_.platform.random.between(1, 2);
}

void SchermataFinale::voce(const std::string& slot) {
    app_.sounds.playAudio(slot, 0, 0, 0, &scope_);
}

}  // namespace tizzo
