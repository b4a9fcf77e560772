#include "platform/prefs/PrefsStore.h"

namespace platform {

PrefsStore::~PrefsStore() = default;

}  // namespace platform
