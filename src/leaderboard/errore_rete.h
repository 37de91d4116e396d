#pragma once

namespace tizzo {

class App;

// A failed call of the board and challenge pages: the app's common connectivity check.
void erroreRete(App& app);

}  // namespace tizzo
