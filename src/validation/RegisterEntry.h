#pragma once

#include <optional>

// One sold card in the register: its number and, when it came through lot validation or an
// import, the lot and the launch within the lot. Direct validation leaves both empty.
struct RegisterEntry
{
    int numero = 0;
    std::optional<int> lote;
    std::optional<int> lan;

    friend bool operator==(const RegisterEntry &, const RegisterEntry &) = default;
};
