#pragma once

// The timing helpers every benchmark shares: wall time of one piece of work,
// and the median of several runs (robust against the odd slow run on a
// shared machine).

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

namespace bench {

inline double msOf(const std::function<void()> &work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

inline double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace bench
