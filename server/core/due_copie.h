#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <mutex>
#include <thread>
#include <type_traits>
#include <utility>

namespace tizzo::server {

// A value readers read without ever waiting for a writer, nor writing to memory another
// reader's thread writes: two copies, readers on one while the writer changes the other, then
// they swap sides and the writer, once the last reader of the old side has left, changes that
// one too (the left-right scheme). A reader announces itself on a counter of its own thread's
// slot, reads the side in use and leaves; a writer waits only for readers already inside, for
// the length of one read. Every step is a plain atomic, which ThreadSanitizer follows.
// The price is memory: the value is kept twice, and each change is applied twice.
template <class T>
class DueCopie {
public:
    DueCopie() = default;
    DueCopie(const DueCopie&) = delete;
    DueCopie& operator=(const DueCopie&) = delete;

    // Runs `f(const T&)` on the side in use and returns what it returns.
    template <class F>
    decltype(auto) leggi(F&& f) const {
        auto& presenti = posti_[posto()];
        const int v = versione_.load(std::memory_order_seq_cst);
        presenti.n[v].fetch_add(1, std::memory_order_seq_cst);
        struct Esce {
            std::atomic<long>& n;
            ~Esce() { n.fetch_sub(1, std::memory_order_release); }
        } esce{presenti.n[v]};
        return std::forward<F>(f)(copie_[lato_.load(std::memory_order_seq_cst)]);
    }

    // Applies `f(T&)` to both copies, one after the other (so it must do the same to each);
    // returns what it returned on the first. Writers wait for each other.
    template <class F>
    auto scrivi(F&& f) {
        std::lock_guard lock(scrittore_);
        const int lato = lato_.load(std::memory_order_relaxed);
        if constexpr (std::is_void_v<std::invoke_result_t<F&, T&>>) {
            f(copie_[1 - lato]);
            scambia(lato);
            f(copie_[lato]);
        } else {
            auto esito = f(copie_[1 - lato]);
            scambia(lato);
            f(copie_[lato]);
            return esito;
        }
    }

private:
    static constexpr std::size_t kPosti = 32;
    struct alignas(64) Posto {
        std::array<std::atomic<long>, 2> n{};
    };
    static std::size_t posto() {
        static std::atomic<std::size_t> prossimo{0};
        thread_local const std::size_t mio = prossimo.fetch_add(1) % kPosti;
        return mio;
    }
    bool vuota(int v) const {
        for (const auto& p : posti_)
            if (p.n[v].load(std::memory_order_acquire) != 0) return false;
        return true;
    }
    // Readers that joined before the swap may be on the old side: new ones join the other
    // version's counters, and those of the old version are waited out.
    void scambia(int lato) {
        lato_.store(1 - lato, std::memory_order_seq_cst);
        attendiLettori();
    }
    void attendiLettori() {
        const int prima = versione_.load(std::memory_order_relaxed);
        while (!vuota(1 - prima)) std::this_thread::yield();
        versione_.store(1 - prima, std::memory_order_seq_cst);
        while (!vuota(prima)) std::this_thread::yield();
    }

    std::array<T, 2> copie_{};
    std::atomic<int> lato_{0};
    std::atomic<int> versione_{0};
    mutable std::array<Posto, kPosti> posti_{};
    std::mutex scrittore_;
};

}  // namespace tizzo::server
