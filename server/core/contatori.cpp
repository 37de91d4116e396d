/*
 * Adds up events by name under a mutex and reports them as one line of text.
 */
#include "core/contatori.h"

namespace tizzo::server {

void Contatori::conta(std::string_view nome, std::uint64_t quanti) {
    std::lock_guard lock(m_);
    auto it = conti_.find(nome);
    if (it == conti_.end()) it = conti_.emplace(std::string(nome), 0).first;
    it->second += quanti;
}

std::string Contatori::rapporto() {
    std::map<std::string, std::uint64_t, std::less<>> conti;
    {
        // The swap takes the counts and resets them in one step, so no event is lost or reported
        // twice, and the text is built outside the lock.
        std::lock_guard lock(m_);
        conti.swap(conti_);
    }
    std::string out;
    for (const auto& [nome, n] : conti) {
        if (!out.empty()) out += ", ";
        out += nome + " " + std::to_string(n);
    }
    return out;
}

}  // namespace tizzo::server
