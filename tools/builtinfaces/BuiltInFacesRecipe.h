#pragma once

#include <string>
#include <vector>

// How the built-in faces were made: a fixed seed, the three faces the program has always shown
// as cards 1, 2 and 8,999, and random faces for every other card. Kept so that anybody can check
// that the committed table is exactly what the recipe gives.
std::vector<std::string> generateBuiltInFaces();
