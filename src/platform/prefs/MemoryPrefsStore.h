#pragma once
// A store that lives only as long as the process: for tests, and the fallback when no file can be used.
#include "platform/prefs/PrefsStore.h"

namespace platform {

class MemoryPrefsStore final : public PrefsStore {
  public:
    const PrefValue* Find(std::string_view key) const override;
    void Set(std::string_view key, PrefValue value) override;
    bool Delete(std::string_view key) override;
    void DeleteAll() override;
    void Save() override {}
    std::size_t Count() const override { return values_.size(); }

  private:
    Table values_;
};

}  // namespace platform
