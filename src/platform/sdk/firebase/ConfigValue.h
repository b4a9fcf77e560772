#pragma once
// One Remote Config value and the readings the service offers. Values are kept as text and converted the
// way the service converts them: booleans from "1", "true", "t", "yes", "y", "on" (any case) -> true and
// "0", "false", "f", "no", "n", "off", "" -> false (anything else false, with a warning); integers and
// doubles parsed from the whole text (0 when it is not a number, with a warning).
#include <cstdint>
#include <string>
#include <vector>

namespace platform::sdk::firebase {

enum class ValueSource { StaticValue, RemoteValue, DefaultValue };
const char* ValueSourceName(ValueSource source);

class ConfigValue {
  public:
    ConfigValue() = default;
    ConfigValue(std::string text, ValueSource source) : text_(std::move(text)), source_(source) {}

    bool BooleanValue() const;
    std::int64_t LongValue() const;
    double DoubleValue() const;
    const std::string& StringValue() const { return text_; }
    std::vector<std::uint8_t> ByteArrayValue() const { return {text_.begin(), text_.end()}; }
    // StaticValue: neither a remote nor a default value exists (the readings give "", false, 0).
    ValueSource Source() const { return source_; }

  private:
    std::string text_;
    ValueSource source_ = ValueSource::StaticValue;
};

}  // namespace platform::sdk::firebase
