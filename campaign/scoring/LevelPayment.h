#pragma once

/// What one level has paid into the store so far. A level is paid at each end it reaches (a failure,
/// then after a revive another failure or the win), and each later payment adds only what the new
/// scoring earns beyond the best one already paid, so no objective is paid twice.
class LevelPayment {
public:
    /// Experience, gold and secret points of one payment.
    struct Amounts {
        int experience = 0;
        int gold = 0;
        int secretPoints = 0;
    };

    /// The part of `scored` not yet paid (never below zero), now counted as paid.
    Amounts Pay(const Amounts& scored);
    /// Everything paid so far.
    const Amounts& Paid() const { return paid; }

private:
    Amounts paid;
};
