#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/handle.h"
#include "platform/scene.h"

namespace tizzo {

class App;

// A page of the app. The page manager builds it with creaPage and, before the next page,
// tears it down with destroyAll. A page keeps every registration in `scope_` and every
// display object under `gruppo_`, so tearing down drops all it started.
class Pagina {
public:
    explicit Pagina(App& app) : app_(app) {}
    virtual ~Pagina() = default;
    Pagina(const Pagina&) = delete;
    Pagina& operator=(const Pagina&) = delete;

    void creaPage();
    void destroyAll();

protected:
    // What the page builds and undoes beyond its scope and group.
    virtual void build() = 0;
    virtual void teardown() {}

    App& app_;
    Scope scope_;
    std::shared_ptr<Group> gruppo_;
};

using PaginaFactory = std::function<std::unique_ptr<Pagina>(App&)>;

// A page that only declares its name in paginaAperta (or nothing, for an empty name):
// stands in for pages not built yet.
class PaginaMinima : public Pagina {
public:
    PaginaMinima(App& app, std::string declares) : Pagina(app), declares_(std::move(declares)) {}

protected:
    void build() override;

private:
    std::string declares_;
};

}  // namespace tizzo
