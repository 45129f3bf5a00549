#pragma once
#include "foundation/services/RemoteConfigManager.h"
#include "platform/core/Ref.h"

/// A behaviour's handler on RemoteConfigManager::FetchCompleteEvent: added when its owner is enabled (only
/// when a remote-configuration manager exists), removed when disabled; never calls a destroyed owner.
class FetchSubscription {
public:
    template <class T>
    void Subscribe(T& owner, void (T::*handler)()) {
        if (id || !RemoteConfigManager::Instance()) return;
        Ref<T> self(&owner);
        id = RemoteConfigManager::FetchCompleteEvent().Add([self, handler] {
            if (T* live = self.get()) (live->*handler)();
        });
    }
    void Unsubscribe() {
        if (id) RemoteConfigManager::FetchCompleteEvent().Remove(id);
        id = 0;
    }
    bool IsSubscribed() const { return id != 0; }

private:
    int id = 0;
};
