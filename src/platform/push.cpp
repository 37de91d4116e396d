#include "platform/push.h"

#include <algorithm>

namespace tizzo {

Handle Push::listen(std::function<void(const PushEvent&)> fn) {
    auto entry = std::make_shared<Entry>(Entry{std::move(fn)});
    listeners_.push_back(entry);
    std::weak_ptr<Entry> weak = entry;
    return Handle([this, weak] {
        auto e = weak.lock();
        if (!e) return;
        e->alive = false;
        std::erase(listeners_, e);
    });
}

void Push::raise(const PushEvent& e) {
    // A listener may drop itself or add another while it runs.
    auto snapshot = listeners_;
    for (auto& l : snapshot)
        if (l->alive) l->fn(e);
}

}  // namespace tizzo
