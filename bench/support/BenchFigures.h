#pragma once

// What every benchmark needs to report its figures: the median of its rounds, the memory it holds,
// and a stop with the reason when a step of the measured work fails (a figure of failed work means
// nothing).

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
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

// A line of the process's status, in megabytes, as the system counts it.
inline double statusMb(const char *field)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind(field, 0) == 0)
            return std::stod(line.substr(std::string(field).size())) / 1024.0;
    }
    check(false, "ler /proc/self/status");
    return 0;
}

// The process's resident memory now, and the most it has held since it started.
inline double residentMb()
{
    return statusMb("VmRSS:");
}
inline double peakResidentMb()
{
    return statusMb("VmHWM:");
}
