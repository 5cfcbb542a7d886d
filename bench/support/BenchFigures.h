#pragma once

// What every benchmark needs to report its figures: the median of its rounds, the memory it holds,
// and a stop with the reason when a step of the measured work fails (a figure of failed work means
// nothing).

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <malloc.h>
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

// The process's resident memory now, and the most it has held since the last reset.
inline double residentMb()
{
    return statusMb("VmRSS:");
}
inline double peakResidentMb()
{
    return statusMb("VmHWM:");
}
// From here on the peak counts from the memory held now; what earlier work freed is first given
// back to the system, so that it does not count as held.
inline void resetPeakResidentMb()
{
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
}
