/*
 * Forwards each call to whichever store Current picks at that moment: the attached one first,
 * otherwise an in-memory one created on first need. Switching stores moves no values between them.
 */
#include "platform/store/PlayerPrefs.h"

#include <memory>

#include "platform/store/PrefsStore.h"

namespace {

struct FacadeState {
    PrefsStore* attached = nullptr;
    // Lets scripts run before the engine attaches its store (tools, tests) without crashing.
    std::unique_ptr<PrefsStore> fallback;
};

FacadeState& State() {
    static FacadeState state;
    return state;
}

// Looked up afresh on every call, so a change made through Use takes effect with the next read or
// write.
PrefsStore& Current() {
    FacadeState& state = State();
    if (state.attached) return *state.attached;
    if (!state.fallback) state.fallback = PrefsStore::InMemory();
    return *state.fallback;
}

}  // namespace

// The internal store is left alone: values written before attaching are hidden meanwhile and show
// again after detaching, until Reset drops them. The attached store must outlive its use here.
void PlayerPrefs::Use(PrefsStore* store) {
    State().attached = store;
}

void PlayerPrefs::Reset() {
    State().attached = nullptr;
    State().fallback.reset();
}

void PlayerPrefs::SetInt(std::string_view key, std::int32_t value) {
    Current().SetInt(key, value);
}
std::int32_t PlayerPrefs::GetInt(std::string_view key, std::int32_t defaultValue) {
    return Current().GetInt(key, defaultValue);
}
void PlayerPrefs::SetFloat(std::string_view key, float value) {
    Current().SetFloat(key, value);
}
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    return Current().GetFloat(key, defaultValue);
}
void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Current().SetString(key, value);
}
std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return std::string(Current().GetString(key, defaultValue));
}
bool PlayerPrefs::HasKey(std::string_view key) {
    return Current().HasKey(key);
}
void PlayerPrefs::DeleteKey(std::string_view key) {
    Current().DeleteKey(key);
}
void PlayerPrefs::DeleteAll() {
    Current().DeleteAll();
}
bool PlayerPrefs::Save() {
    return Current().Flush();
}
