#pragma once

// What every benchmark needs to report its figures: the median of its rounds, and a stop with
// the reason when a step of the measured work fails (a figure of failed work means nothing).

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

inline double medianOf(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

inline void check(bool ok, const char *what)
{
    if (!ok) {
        std::fprintf(stderr, "falhou: %s\n", what);
        std::exit(1);
    }
}
