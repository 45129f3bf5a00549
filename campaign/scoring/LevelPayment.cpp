#include "campaign/scoring/LevelPayment.h"

#include <algorithm>

namespace {
// The increase of `scored` over `paid`, which then holds the larger of the two.
int Increase(int scored, int& paid) {
    const int increase = std::max(0, scored - paid);
    paid += increase;
    return increase;
}
}  // namespace

LevelPayment::Amounts LevelPayment::Pay(const Amounts& scored) {
    Amounts due;
    due.experience = Increase(scored.experience, paid.experience);
    due.gold = Increase(scored.gold, paid.gold);
    due.secretPoints = Increase(scored.secretPoints, paid.secretPoints);
    return due;
}
