#pragma once

#include <filesystem>
#include <string>

namespace tizzo::server {

// What the running service was started with; read-only once serving.
struct Configurazione {
    std::filesystem::path db;
    std::filesystem::path media;
    std::string suffissoPunteggio;  // score_suffix of the shared settings file
    bool orologioDiProva = false;
};

}  // namespace tizzo::server
