#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tizzo::bench {

using Clock = std::chrono::steady_clock;

inline double elapsedNs(Clock::time_point since) {
    return std::chrono::duration<double, std::nano>(Clock::now() - since).count();
}

inline double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

inline double minimum(const std::vector<double>& v) {
    return v.empty() ? 0 : *std::min_element(v.begin(), v.end());
}

// One printed line: `NAME value=V reference=R ratio=X`, the reference and the ratio left out
// where the figure has none.
inline void printFigure(const std::string& name, double value, std::optional<double> reference) {
    if (reference && *reference > 0)
        std::printf("%s value=%.4g reference=%.4g ratio=%.3g\n", name.c_str(), value, *reference,
                    value / *reference);
    else
        std::printf("%s value=%.4g\n", name.c_str(), value);
    std::fflush(stdout);
}

// Runs the measurement and its references in turn, `rounds` times, so that a slow moment of
// a shared machine falls on all of them alike. Each function returns one sample.
inline std::vector<std::vector<double>> interleaved(
    int rounds, const std::vector<std::function<double()>>& samplers) {
    std::vector<std::vector<double>> out(samplers.size());
    for (int r = 0; r < rounds; ++r)
        for (std::size_t i = 0; i < samplers.size(); ++i) out[i].push_back(samplers[i]());
    return out;
}

// The figures, each printing its lines.
void tweenFigures(int rounds);
void frameFigures(int rounds);
void logicFigures(int rounds);

}  // namespace tizzo::bench
