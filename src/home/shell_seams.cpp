#include "home/shell_seams.h"

#include "shell/app.h"

namespace tizzo::home_shell {

// The shell does not offer these yet; the page calls them where they belong.
void creaNotifica(App&, const std::string&) {}
void checkRetePostError(App&) {}
void getLivello(App&) {}

}  // namespace tizzo::home_shell
