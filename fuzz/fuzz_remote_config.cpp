// The Remote Config template, as a fetch at start and the live file watch read it, then every value read
// the ways the game reads it.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzQuiet.h"
#include "platform/core/JsonReader.h"
#include "platform/sdk/detail/RemoteConfigServer.h"
#include "platform/sdk/firebase/ConfigValue.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    wc_fuzz::QuietLog();
    platform::JsonReader reader(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.json",
                                "Remote Config");
    const auto values = platform::sdk::detail::RemoteConfigServer::ReadTemplate(reader);
    if (!values) return 0;
    for (const auto& [key, text] : *values) {
        const platform::sdk::firebase::ConfigValue value(text,
                                                         platform::sdk::firebase::ValueSource::RemoteValue);
        (void)value.BooleanValue();
        (void)value.LongValue();
        (void)value.DoubleValue();
        (void)value.StringValue();
    }
    return 0;
}
