/*
 * Ends the process after printing one "engine misuse" line to stderr; the report for an empty Ref
 * builds its sentence and leaves through the same path, so neither function returns.
 */
#include "platform/core/Assert.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/core/Object.h"

namespace platform {

void Misuse(std::string_view sentence) {
    std::fprintf(stderr, "engine misuse: %.*s\n", static_cast<int>(sentence.size()), sentence.data());
    std::fflush(stderr);
    std::abort();
}

namespace detail {
void EmptyRefUsed(const std::type_info& type, bool wasSet) {
    int status = 0;
    // The demangler allocates its result with malloc, hence std::free; if it fails, the raw type
    // name is printed.
    std::unique_ptr<char, void (*)(void*)> readable(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    const std::string name = status == 0 && readable ? readable.get() : type.name();
    Misuse("a Ref<" + name + "> was used through -> or * while empty" +
           (wasSet ? std::string(" (its target was destroyed)") : std::string(" (it was never set)")) +
           "; test it first: if (ref) ref->...");
}
}  // namespace detail

}  // namespace platform
