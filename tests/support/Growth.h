#pragma once

#include <algorithm>
#include <chrono>
#include <functional>

/// How many times longer `work(4 * size)` takes than `work(size)`: about 4 for work that grows in step with its size,
/// 16 for quadratic work. Each size counts its fastest of three runs, so that a busy machine does not decide.
inline double FourfoldGrowth(const std::function<void(int)>& work, int size)
{
    const auto fastest = [&](int n) {
        auto best = std::chrono::steady_clock::duration::max();
        for (int run = 0; run < 3; ++run) {
            const auto start = std::chrono::steady_clock::now();
            work(n);
            best = std::min(best, std::chrono::steady_clock::now() - start);
        }
        return std::chrono::duration<double>(best).count();
    };
    const double small = fastest(size);
    return fastest(4 * size) / small;
}
