// A board answer of many entries, read and built into the board page's list on the headless
// app: what the page does when the service's answer arrives.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "leaderboard/classifica_page.h"
#include "platform/headless/headless_platform.h"
#include "shell/app.h"

namespace tizzo {
namespace {

std::string boardAnswer(int entries) {
    std::string xml = "<risposta><lista>";
    for (int k = 1; k <= entries; ++k)
        xml += "<v><i>" + std::to_string(k) + "</i><n>giocatore" + std::to_string(k) + "</n><r>" +
               std::to_string(k) + "</r><s>" + std::to_string(900000 - k) + "</s></v>";
    return xml + "</lista><v><i>1</i><n>io</n><r>41</r><s>77</s></v></risposta>";
}

struct BoardApp {
    std::filesystem::path dir;
    std::unique_ptr<HeadlessPlatform> hp;
    std::unique_ptr<App> app;

    BoardApp() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "tizzo-bench-XXXXXX").string();
        if (mkdtemp(tmpl.data())) dir = tmpl;
        HeadlessOptions o;
        o.assets = TIZZO_ASSET_DIR;
        o.documents = dir / "documents";
        o.temporary = dir / "temp";
        o.offline = true;
        std::filesystem::create_directories(o.documents);
        std::filesystem::create_directories(o.temporary);
        hp = std::make_unique<HeadlessPlatform>(o);
        app = std::make_unique<App>(hp->platform());
        app->stato.user_id = "1";
    }
    ~BoardApp() {
        app.reset();
        hp.reset();
        std::error_code ec;
        if (!dir.empty()) std::filesystem::remove_all(dir, ec);
    }
};

// Parses the answer and builds the page's rows from it, page and all, each iteration.
void BM_BoardAnswer(benchmark::State& state) {
    BoardApp world;
    EsitoServizio esito;
    esito.trasportoOk = true;
    esito.status = 200;
    esito.corpo = boardAnswer(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        PaginaClassifica page(*world.app, PaginaClassifica::Tipo::Generale);
        page.creaPage();
        esito.risposta = parseRisposta(esito.corpo);
        page.rispostaClassifica(esito);
        page.destroyAll();
    }
    state.SetLabel(std::to_string(esito.corpo.size()) + " bytes");
}
BENCHMARK(BM_BoardAnswer)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tizzo
