#pragma once

namespace tizzo {

class App;

// A Facebook button tapped while the plug-in is inactive: true then, after an alert saying
// why when the platform has a reason to give (the desktop); false when the plug-in is there.
bool facebookAssente(App& app);

}  // namespace tizzo
