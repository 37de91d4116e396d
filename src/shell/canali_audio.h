#pragma once

#include <array>

namespace tizzo {

// The audio channels kept for one use each. A sound played on channel 0 takes the first
// free channel that is none of these.
inline constexpr int kCanaleSpina = 2;  // every tap pours on it: stopping one stops them all
inline constexpr int kCanaleSfrigolio = 3;
// The rising chimes of the topping ring, in the order they sound.
inline constexpr std::array<int, 5> kCanaliBolle = {5, 6, 7, 8, 4};
inline constexpr int kCanaleMusica = 9;
inline constexpr int kCanaleGiudizio = 15;
inline constexpr int kCanaleSollecito = 16;

inline constexpr std::array<int, 10> kCanaliRiservati = {
    kCanaleSpina,    kCanaleSfrigolio, kCanaliBolle[4], kCanaliBolle[0], kCanaliBolle[1],
    kCanaliBolle[2], kCanaliBolle[3],  kCanaleMusica,   kCanaleGiudizio, kCanaleSollecito,
};

}  // namespace tizzo
