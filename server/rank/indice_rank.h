#pragma once

#include <cstdint>
#include <ext/pb_ds/assoc_container.hpp>
#include <ext/pb_ds/tree_policy.hpp>
#include <optional>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace tizzo::server {

// An order-statistic index of best scores: rank of a player and the top of the board in
// O(log n). Order: higher score first; on equal scores who reached it first (earlier time,
// then lower sequence number). Not thread-safe; `Classifiche` guards it.
class IndiceRank {
public:
    struct Voce {
        std::int64_t account = 0;
        std::int64_t punteggio = 0;
        std::int64_t quando = 0;    // epoch seconds the score was reached
        std::int64_t sequenza = 0;  // tie-break within one second, increasing with time
    };

    // Records a score; keeps the player's best (a worse or equal one changes nothing).
    // True when the entry changed.
    bool aggiorna(const Voce& v) {
        auto it = perAccount_.find(v.account);
        if (it != perAccount_.end()) {
            if (!meglio(v, it->second)) return false;
            albero_.erase(chiave(it->second));
            it->second = v;
        } else {
            perAccount_.emplace(v.account, v);
        }
        albero_.insert(chiave(v));
        return true;
    }

    void rimuovi(std::int64_t account) {
        auto it = perAccount_.find(account);
        if (it == perAccount_.end()) return;
        albero_.erase(chiave(it->second));
        perAccount_.erase(it);
    }

    // 1 for the first; nothing for a player without a score.
    std::optional<std::size_t> rank(std::int64_t account) const {
        auto it = perAccount_.find(account);
        if (it == perAccount_.end()) return std::nullopt;
        return albero_.order_of_key(chiave(it->second)) + 1;
    }

    std::optional<Voce> voce(std::int64_t account) const {
        auto it = perAccount_.find(account);
        if (it == perAccount_.end()) return std::nullopt;
        return it->second;
    }

    // The first n entries in rank order.
    std::vector<Voce> primi(std::size_t n) const { return finestra(1, n); }

    // At most n entries in rank order from rank `da` (1 for the first) on: the part of the
    // board around a rank, reached in O(log n).
    std::vector<Voce> finestra(std::size_t da, std::size_t n) const {
        std::vector<Voce> out;
        if (da == 0) da = 1;
        for (auto it = albero_.find_by_order(da - 1); it != albero_.end() && out.size() < n; ++it)
            out.push_back(perAccount_.at(std::get<3>(*it)));
        return out;
    }

    std::size_t size() const { return perAccount_.size(); }
    void clear() {
        albero_.clear();
        perAccount_.clear();
    }

private:
    // (-score, time, sequence, account): ascending order is rank order, and unique.
    using Chiave = std::tuple<std::int64_t, std::int64_t, std::int64_t, std::int64_t>;
    static Chiave chiave(const Voce& v) { return {-v.punteggio, v.quando, v.sequenza, v.account}; }
    static bool meglio(const Voce& a, const Voce& b) { return a.punteggio > b.punteggio; }

    __gnu_pbds::tree<Chiave, __gnu_pbds::null_type, std::less<Chiave>, __gnu_pbds::rb_tree_tag,
                     __gnu_pbds::tree_order_statistics_node_update>
        albero_;
    std::unordered_map<std::int64_t, Voce> perAccount_;
};

}  // namespace tizzo::server
