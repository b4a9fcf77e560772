/*
 * Gives each object a unique id and the life token its Refs watch.
 */
#include "platform/core/Object.h"

#include <atomic>

namespace platform {

namespace {
std::atomic<std::uint64_t> nextInstanceId{1};
}

Object::Object() : instanceId_(nextInstanceId.fetch_add(1)), life_(std::make_shared<char>(0)) {}

Object::~Object() = default;

}  // namespace platform
