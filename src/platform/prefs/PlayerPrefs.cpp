/*
 * Static front for one process-wide store: typed getters and setters wrap or unwrap a PrefValue,
 * and each call fetches the store through Store(). Use swaps that store at run time, so code
 * should not hold on to a reference or a Find result across it.
 */
#include "platform/prefs/PlayerPrefs.h"

#include "platform/core/ClassState.h"

#include "platform/prefs/MemoryPrefsStore.h"

namespace platform {

namespace {
std::unique_ptr<PrefsStore>& current() {
    // Built on first call, so static initializers in other files can use it safely in any order.
    static std::unique_ptr<PrefsStore> store;
    return store;
}

template <class T>
const T* findAs(std::string_view key) {
    const PrefValue* value = PlayerPrefs::Store().Find(key);
    // get_if gives null on another type and converts nothing: after SetInt("a", 3), GetFloat("a",
    // 1.0f) returns 1.0f.
    return value ? std::get_if<T>(value) : nullptr;
}
}  // namespace

std::int32_t PlayerPrefs::GetInt(std::string_view key, std::int32_t defaultValue) {
    const auto* v = findAs<std::int32_t>(key);
    return v ? *v : defaultValue;
}

void PlayerPrefs::SetInt(std::string_view key, std::int32_t value) {
    Store().Set(key, PrefValue(value));
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    const auto* v = findAs<float>(key);
    return v ? *v : defaultValue;
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
    Store().Set(key, PrefValue(value));
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    const auto* v = findAs<std::string>(key);
    return v ? *v : std::string(defaultValue);
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    // The type is named because a string_view does not convert implicitly to std::string.
    Store().Set(key, PrefValue(std::in_place_type<std::string>, value));
}

bool PlayerPrefs::HasKey(std::string_view key) {
    return Store().Find(key) != nullptr;
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    Store().Delete(key);
}

void PlayerPrefs::DeleteAll() {
    Store().DeleteAll();
}

void PlayerPrefs::Save() {
    Store().Save();
}

void PlayerPrefs::Use(std::unique_ptr<PrefsStore> store) {
    // The assignment destroys the previous store, without calling Save on it here.
    current() = std::move(store);
}

PrefsStore& PlayerPrefs::Store() {
    auto& store = current();
    if (!store) store = std::make_unique<MemoryPrefsStore>();
    return *store;
}

}  // namespace platform

namespace platform {
namespace {
// Each engine starts from an empty in-memory store; the app installs the real one after making its engine.
const int kResetWithEngine = ClassState::OnReset([] { PlayerPrefs::Use(nullptr); });
}  // namespace
}  // namespace platform
