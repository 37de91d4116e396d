#pragma once

#include <string>

namespace tizzo {

class App;

// The shell's connectivity warning, welcome banner and level call, as the home page
// reaches them.
namespace home_shell {
void creaNotifica(App& app, const std::string& testo);
void checkRetePostError(App& app);
void getLivello(App& app);
}  // namespace home_shell

}  // namespace tizzo
