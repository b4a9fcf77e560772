/*
 * Copies a name and one value into an object that owns both, so the caller's text need not outlive
 * construction; names and lengths are not checked here.
 */
#pragma once
// One analytics event parameter: a name and a text, integer or double value.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace platform::sdk::firebase {

class Parameter {
  public:
    using Value = std::variant<std::string, std::int64_t, double>;

    Parameter(std::string_view name, std::string_view value) : name_(name), value_(std::string(value)) {}
    // The pointer must be non-null and zero-terminated, because std::string reads up to the
    // terminator.
    Parameter(std::string_view name, const char* value) : name_(name), value_(std::string(value)) {}
    Parameter(std::string_view name, std::int64_t value) : name_(name), value_(value) {}
    // Without this overload an int argument would be ambiguous between std::int64_t and double.
    Parameter(std::string_view name, int value) : name_(name), value_(std::int64_t{value}) {}
    Parameter(std::string_view name, double value) : name_(name), value_(value) {}

    const std::string& Name() const { return name_; }
    const Value& GetValue() const { return value_; }

  private:
    std::string name_;
    Value value_;
};

}  // namespace platform::sdk::firebase
