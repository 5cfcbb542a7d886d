#pragma once

#include <cstdio>
#include <cstdlib>

// A rule a reader must keep whatever its input, broken: said on standard error and ended as a
// crash, so that libFuzzer keeps the input and minimises it like any other fault.
inline void fuzzCheck(bool holds, const char *rule)
{
    if (holds)
        return;
    std::fprintf(stderr, "Regra quebrada: %s\n", rule);
    std::abort();
}
