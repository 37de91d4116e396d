#pragma once

namespace tizzo {

class App;

// Registers every page of the app with the page manager.
void registraPagine(App& app);

}  // namespace tizzo
