#pragma once
#include <functional>
#include <string_view>

/// Where the mode and level screen hands over to screens built elsewhere. Each default does the least:
/// it logs once that the screen is not there yet.
struct MenuHooks {
    /// The bot-match menu, opened by Play of a "TDM", "FFA" or "BR" level list.
    static std::function<void()> openBotMatchMenu;
    /// The store on its secret-points tab (the level screen's plus button).
    static std::function<void()> openStoreSpTab;
    /// The currency read-outs roll to the store's new balances.
    static std::function<void()> updateCurrency;
    /// The defaults again.
    static void Reset();
};
