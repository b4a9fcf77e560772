// The SDK sandbox settings file, read as the app reads it at start.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzQuiet.h"
#include "platform/sdk/SandboxSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    wc_fuzz::QuietLog();
    const auto settings = platform::sdk::SandboxSettings::Parse(
        std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
    if (settings) (void)settings->For("ca-app-pub-3940256099942544/1033173712");
    return 0;
}
