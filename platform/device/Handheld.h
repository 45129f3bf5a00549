#pragma once

/// Styles of the platform's busy indicator.
enum class ActivityIndicatorStyle { DontShow, Large, InversedLarge, Small, InversedSmall };

/// The phone's own busy indicator, shown over the game while it loads.
struct Handheld {
    /// The style the next StartActivityIndicator shows.
    static void SetActivityIndicatorStyle(ActivityIndicatorStyle style);
    static ActivityIndicatorStyle GetActivityIndicatorStyle();
    /// Shows the indicator (nothing with DontShow).
    static void StartActivityIndicator();
    static void StopActivityIndicator();
    /// Whether the indicator is shown now.
    static bool IsActivityIndicatorShown();
    /// Back to the start state (the engine calls this between tests).
    static void Reset();
};
