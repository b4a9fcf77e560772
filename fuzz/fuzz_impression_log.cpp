// One line of the SolarEngine impressions file, as the impression list reads it back.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzQuiet.h"
#include "platform/sdk/detail/ImpressionLog.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    wc_fuzz::QuietLog();
    (void)platform::sdk::detail::ImpressionLog::ReadLine(
        std::string_view(reinterpret_cast<const char*>(data), size), "fuzz line 1");
    return 0;
}
