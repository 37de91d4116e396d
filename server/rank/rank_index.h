#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <shared_mutex>
#include <vector>

namespace tizzo::server {

// Ranks of one board, held in memory: each player's value (a best score, challenge points),
// ordered by value, higher first; on equal values whoever reached the value first ranks
// higher, then the lower player id, so ranks are distinct and contiguous from 1.
//
// Every operation is O(log n). The index is safe to share between threads: lookups take a
// shared lock, changes an exclusive one.
class RankIndex {
public:
    using PlayerId = std::int64_t;

    struct Entry {
        PlayerId player = 0;
        std::int64_t value = 0;
        // When the player reached `value`, in any unit that grows with time (the order of
        // commits, epoch milliseconds); only its order matters.
        std::int64_t reached = 0;
        std::int64_t rank = 0;  // 1 for the first

        bool operator==(const Entry&) const = default;
    };

    // The top of the board and one player's own entry, read under one lock so that they
    // agree with each other.
    struct View {
        std::vector<Entry> top;
        std::optional<Entry> own;
    };

    RankIndex();
    ~RankIndex();
    RankIndex(const RankIndex&) = delete;
    RankIndex& operator=(const RankIndex&) = delete;

    // Sets the player's value, replacing any earlier one (challenge points, a load at start).
    void set(PlayerId player, std::int64_t value, std::int64_t reached);
    // Keeps the better of the stored value and this one: only a strictly higher value
    // replaces it, so a repeat of the same score keeps the earlier time. True when it changed.
    bool offerBest(PlayerId player, std::int64_t value, std::int64_t reached);
    // True when the player was there.
    bool remove(PlayerId player);
    void clear();

    std::optional<Entry> find(PlayerId player) const;  // with its rank
    std::optional<std::int64_t> rank(PlayerId player) const;
    // The first k entries in rank order (fewer when the board is shorter).
    std::vector<Entry> top(std::size_t k) const;
    // The entry at a rank, from 1.
    std::optional<Entry> atRank(std::int64_t rank) const;
    View view(std::size_t k, std::optional<PlayerId> player) const;
    std::size_t size() const;

private:
    struct Tree;
    std::unique_ptr<Tree> tree_;
    mutable std::shared_mutex mutex_;
};

}  // namespace tizzo::server
