#include "draw/SingleWinnerPriority.h"

namespace {

// Picking again stops once this few balls are left, so the draw can always go on.
constexpr int kFewestLeftForPickingAgain = 10;
// Up to this many cards one number away, a ball completing several of them is picked again.
constexpr int kFewCardsOneAway = 5;

} // namespace

PriorityChoice singleWinnerPick(int ball, const ScoringResult &lastPass, int drawnCount,
                                const std::function<int()> &pickAgain)
{
    const auto completes = [&lastPass](int candidate) {
        return Balls::isBall(candidate) ? lastPass.completionCount[size_t(candidate)] : 0;
    };
    while (completes(ball) > 1 && lastPass.oneAwayCount <= kFewCardsOneAway &&
           Balls::kCount - drawnCount >= kFewestLeftForPickingAgain)
        ball = pickAgain();
    if (completes(ball) == 1 || lastPass.oneAwayCount <= kFewCardsOneAway)
        return {ball, false};
    int fewest = 0, fewestCount = 80; // above any count a ball can have
    for (int candidate = 1; candidate <= Balls::kCount; ++candidate) {
        const int count = completes(candidate);
        if (count > 0 && count < fewestCount) {
            fewest = candidate;
            fewestCount = count;
        }
    }
    return {fewest ? fewest : ball, true};
}
