#pragma once

/// The walks over the inventory's slots that the next- and previous-weapon controls take. `candidate(s)`
/// says whether slot s may be selected; `empty(s)` whether its gun has neither a clip nor a reserve.
/// Each answers the slot to select, or -1 for none.
namespace WeaponCycling {
inline constexpr int kNone = -1;

/// Upward from `current` to the last slot, then once round from slot 0. With `skipEmpty` the upward walk
/// passes over empty guns, and an empty last slot ends the walk there (the wrap has no ammunition test).
template <class Candidate, class Empty>
int Next(int current, int slotCount, Candidate&& candidate, Empty&& empty, bool skipEmpty) {
    const int last = slotCount - 1;
    if (current < last) {
        for (int s = current; s <= last; ++s) {
            if (!candidate(s)) continue;
            if (!(skipEmpty && empty(s))) return s;
            if (s == last) return kNone;
        }
        for (int s = 0; s < last; ++s)
            if (candidate(s)) return s;
        return kNone;
    }
    for (int s = 0; s < last; ++s)
        if (candidate(s) && !(skipEmpty && empty(s))) return s;
    return kNone;
}

/// Downward from the slot below `current` to slot 0, then once round from the last slot.
template <class Candidate>
int Previous(int current, int slotCount, Candidate&& candidate) {
    for (int step = 1; step < slotCount; ++step) {
        const int s = ((current - step) % slotCount + slotCount) % slotCount;
        if (candidate(s)) return s;
    }
    return kNone;
}

}  // namespace WeaponCycling
