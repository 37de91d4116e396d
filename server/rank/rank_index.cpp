/*
 * Keeps a leaderboard in two structures that must hold the same players: a sorted tree for
 * questions about position, and a hash map from each player to the exact key stored in that tree.
 * A change reads the old key from the map first, because the tree erases by full key. The public
 * methods take the lock; the inner tree type takes none and relies on its caller for it.
 */
#include "rank/rank_index.h"

#include <ext/pb_ds/assoc_container.hpp>
#include <ext/pb_ds/tree_policy.hpp>
#include <mutex>
#include <unordered_map>

namespace tizzo::server {

namespace {

struct Key {
    std::int64_t value;
    std::int64_t reached;
    RankIndex::PlayerId player;
};

// The player id settles what value and time leave equal, so keys of different players never
// compare equal; the tree would drop the second of such a pair. As (value, reached, player), (90,
// 4, 8) comes before (90, 6, 2), and that before (80, 1, 1).
struct Before {
    bool operator()(const Key& a, const Key& b) const {
        if (a.value != b.value) return a.value > b.value;
        if (a.reached != b.reached) return a.reached < b.reached;
        return a.player < b.player;
    }
};

// A red-black tree whose nodes keep their subtree sizes (libstdc++'s policy-based tree), so
// the position of a key and the key at a position are both found in O(log n).
using OrderTree = __gnu_pbds::tree<Key, __gnu_pbds::null_type, Before, __gnu_pbds::rb_tree_tag,
                                   __gnu_pbds::tree_order_statistics_node_update>;

RankIndex::Entry entryOf(const Key& k, std::size_t position) {
    return {k.player, k.value, k.reached, static_cast<std::int64_t>(position) + 1};
}

}  // namespace

struct RankIndex::Tree {
    OrderTree order;
    std::unordered_map<PlayerId, Key> byPlayer;

    void put(PlayerId player, std::int64_t value, std::int64_t reached) {
        auto [it, fresh] = byPlayer.try_emplace(player, Key{value, reached, player});
        if (!fresh) {
            // Must come before the overwrite: the map holds the only copy of the old key, without
            // which the player would stay in the tree twice.
            order.erase(it->second);
            it->second = Key{value, reached, player};
        }
        order.insert(it->second);
    }

    std::optional<Entry> find(PlayerId player) const {
        auto it = byPlayer.find(player);
        if (it == byPlayer.end()) return std::nullopt;
        // order_of_key counts the keys ranked ahead, so the leader gets 0 and entryOf makes it
        // rank 1.
        return entryOf(it->second, order.order_of_key(it->second));
    }

    std::vector<Entry> top(std::size_t k) const {
        std::vector<Entry> out;
        // Capped at the board's size, so a huge k reserves no more than is needed.
        out.reserve(std::min(k, order.size()));
        std::size_t i = 0;
        for (auto it = order.begin(); it != order.end() && i < k; ++it, ++i)
            out.push_back(entryOf(*it, i));
        return out;
    }
};

RankIndex::RankIndex() : tree_(std::make_unique<Tree>()) {}
// Defined here because the unique_ptr needs the complete Tree to delete it.
RankIndex::~RankIndex() = default;

void RankIndex::set(PlayerId player, std::int64_t value, std::int64_t reached) {
    std::unique_lock lock(mutex_);
    tree_->put(player, value, reached);
}

bool RankIndex::offerBest(PlayerId player, std::int64_t value, std::int64_t reached) {
    std::unique_lock lock(mutex_);
    auto it = tree_->byPlayer.find(player);
    if (it != tree_->byPlayer.end() && it->second.value >= value) return false;
    // Calls put, not set, which would lock the mutex again; the comparison above and this write
    // share one exclusive lock.
    tree_->put(player, value, reached);
    return true;
}

bool RankIndex::remove(PlayerId player) {
    std::unique_lock lock(mutex_);
    auto it = tree_->byPlayer.find(player);
    if (it == tree_->byPlayer.end()) return false;
    tree_->order.erase(it->second);
    tree_->byPlayer.erase(it);
    return true;
}

void RankIndex::clear() {
    std::unique_lock lock(mutex_);
    tree_->order.clear();
    tree_->byPlayer.clear();
}

std::optional<RankIndex::Entry> RankIndex::find(PlayerId player) const {
    std::shared_lock lock(mutex_);
    return tree_->find(player);
}

std::optional<std::int64_t> RankIndex::rank(PlayerId player) const {
    // No lock here: find takes it, and a thread must not lock this mutex twice.
    auto e = find(player);
    if (!e) return std::nullopt;
    return e->rank;
}

std::vector<RankIndex::Entry> RankIndex::top(std::size_t k) const {
    std::shared_lock lock(mutex_);
    return tree_->top(k);
}

std::optional<RankIndex::Entry> RankIndex::atRank(std::int64_t rank) const {
    std::shared_lock lock(mutex_);
    // The check for rank < 1 comes first, since a negative rank would turn into a huge number in
    // the cast.
    if (rank < 1 || static_cast<std::size_t>(rank) > tree_->order.size()) return std::nullopt;
    const auto position = static_cast<std::size_t>(rank - 1);
    return entryOf(*tree_->order.find_by_order(position), position);
}

RankIndex::View RankIndex::view(std::size_t k, std::optional<PlayerId> player) const {
    std::shared_lock lock(mutex_);
    View v;
    v.top = tree_->top(k);
    if (player) v.own = tree_->find(*player);
    return v;
}

std::size_t RankIndex::size() const {
    std::shared_lock lock(mutex_);
    return tree_->order.size();
}

}  // namespace tizzo::server
