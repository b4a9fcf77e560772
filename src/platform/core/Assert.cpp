#include "platform/core/Assert.h"

#include <cstdio>
#include <cstdlib>

namespace platform {

void Misuse(std::string_view sentence) {
    std::fprintf(stderr, "engine misuse: %.*s\n", static_cast<int>(sentence.size()), sentence.data());
    std::fflush(stderr);
    std::abort();
}

}  // namespace platform
