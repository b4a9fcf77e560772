// The plugin's settings file (ad unit ids and switches), read as the first scene reads it.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "1.ZentrikPlugin/PluginSettings.h"
#include "FuzzQuiet.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    wc_fuzz::QuietLog();
    const auto settings =
        PluginSettings::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
    if (settings)
        for (const auto& name : PluginSettings::UnitClassNames()) (void)settings->Unit(name);
    return 0;
}
