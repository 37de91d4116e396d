#include <filesystem>
#include <ostream>

#include "admin/verbo.h"

namespace tizzo::server {
namespace {
int esegui(const OpzioniVerbo& o, ContestoAdmin& c) {
    auto dest = o.valore("file");
    if (!dest) {
        c.err << "needs the target file\n";
        return 2;
    }
    std::error_code ec;
    if (std::filesystem::exists(*dest, ec)) {
        c.err << "the target exists; choose a new file\n";
        return 1;
    }
    c.db.copiaIn(*dest);
    c.out << "backup written\n";
    return 0;
}
const VerboAdmin::Registra r(
    {"backup",
     "usage: tizzo-server admin --db FILE backup TARGET\n"
     "Copies the whole database into TARGET (a new file), consistent while the server runs.\n",
     {},
     esegui,
     {"file"}});
}  // namespace
}  // namespace tizzo::server
