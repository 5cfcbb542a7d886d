#pragma once

#include "draw/ScoringPass.h"

#include <functional>

// Steers the electronic pick so that one ball completes as few cards as possible: while few cards
// lack a single number, a ball that would complete several at once is picked again (as long as
// enough balls remain for the draw to go on); once many cards lack a single number, the ball
// becomes one that completes the fewest of them, so that a winner comes and ties stay rare.
struct PriorityChoice
{
    int ball = 0;
    bool applied = false; // the ball was replaced: the operator is told
};

// The counts come from the scoring pass after the last ball; pickAgain draws a new undrawn ball.
PriorityChoice singleWinnerPick(int ball, const ScoringResult &lastPass, int drawnCount,
                                const std::function<int()> &pickAgain);
