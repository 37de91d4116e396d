#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace tizzo::server {

class FacebookVerifier;

// What the running service was started with; read-only once serving.
struct Configurazione {
    std::filesystem::path db;
    std::filesystem::path media;
    std::string suffissoPunteggio;  // score_suffix of the shared settings file
    bool orologioDiProva = false;
    // Checks Facebook access tokens; none: Facebook sign-in and linking are refused.
    std::shared_ptr<const FacebookVerifier> facebook;
};

}  // namespace tizzo::server
