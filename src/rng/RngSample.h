#pragma once

#include "rng/DrawGenerator.h"

#include <QString>

#include <functional>
#include <span>

// The file of complete draws a laboratory tests. Plain text, one line per draw, lines ending in a
// line feed (a carriage return before it is accepted on reading):
//
//   # Quinara Pro: amostra do gerador de sorteio; semente <64 hex>; compromisso <64 hex>; 1000 sorteios
//   74 24 25 09 64 ... (the 75 balls in the order drawn, two digits each, one space between)
//
// Lines beginning with '#' are comments, so the header tells which seed made the sample (and the
// draws can be made again from it); a lab may add its own. On reading, the balls of a line may be
// separated by any spaces or tabs and need not have two digits, so files from other tools are read
// too, but each line must hold each ball 1 to 75 exactly once.

// Writes `draws` complete draws from one generator keyed by the seed, one after another from the
// same keystream. The file appears whole or not at all.
bool writeRngSample(const QString &path, qint64 draws, const DrawGenerator::Seed &seed, QString *error);

using RngDrawReader = std::function<void(std::span<const int, 75>)>;
// Hands every draw of the file to `reader` in order; false, with the first bad line named, when
// the file cannot be read or a line is not a complete draw (draws before it have been handed on).
bool readRngSample(const QString &path, const RngDrawReader &reader, qint64 *draws, QString *error);
