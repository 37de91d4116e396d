#pragma once

#include <filesystem>

#include "facebook/facebook_verifier.h"

namespace tizzo::server {

// A table of Facebook id → token in a file, one "ID TOKEN" pair a line ('#' starts a
// comment). The file is read on every check, so a test or a local game can add a pair while
// the service runs. An unreadable file accepts nothing.
class ScriptedFacebookVerifier : public FacebookVerifier {
public:
    explicit ScriptedFacebookVerifier(std::filesystem::path file) : file_(std::move(file)) {}
    bool verify(const std::string& facebookId, const std::string& token) const override;

private:
    std::filesystem::path file_;
};

}  // namespace tizzo::server
