#pragma once

#include <cstdint>
#include <functional>

/// The work that this thread has done so far, counted as its allocations with `new` and its comparisons of wide
/// texts (wmemcmp, which every comparison of two wide strings of one length comes to). Growth.cpp counts them, in the
/// test programs that list it among their sources.
std::uint64_t CountWork() noexcept;

/// How many times more work `work(4 * size)` does than `work(size)`: about 4 for work that grows in step with its
/// size, 16 for quadratic work such as a search through a list for each of its items. A count, unlike a time, does not
/// depend on how busy the machine is.
inline double FourfoldGrowth(const std::function<void(int)>& work, int size)
{
    const auto count = [&](int n) {
        const std::uint64_t before = CountWork();
        work(n);
        return static_cast<double>(CountWork() - before);
    };
    const double small = count(size);
    return count(4 * size) / small;
}
