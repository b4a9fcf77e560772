/*
 * Forwards static input calls to the InputService of the current engine. The service is looked up
 * on each call and no input state is kept here, so reads and feeds meet only inside that service.
 */
#include "platform/input/Input.h"

#include "platform/core/Engine.h"
#include "platform/input/InputService.h"

namespace platform {

namespace {
// Not cached, so a call made after the current engine changes goes to the new engine's service.
InputService& service() {
    return Engine::Current().Service<InputService>();
}
}  // namespace

float Input::GetAxis(std::string_view axis) {
    return service().GetAxis(axis);
}
float Input::GetAxisRaw(std::string_view axis) {
    return service().GetAxisRaw(axis);
}
bool Input::GetKey(KeyCode key) {
    return service().GetKey(key);
}
bool Input::GetKeyDown(KeyCode key) {
    return service().GetKeyDown(key);
}
bool Input::GetKeyUp(KeyCode key) {
    return service().GetKeyUp(key);
}
bool Input::GetMouseButton(int button) {
    return service().GetMouseButton(button);
}
bool Input::GetMouseButtonDown(int button) {
    return service().GetMouseButtonDown(button);
}
bool Input::GetMouseButtonUp(int button) {
    return service().GetMouseButtonUp(button);
}
Vector3 Input::mousePosition() {
    return service().mousePosition();
}
bool Input::anyKey() {
    return service().anyKey();
}
bool Input::anyKeyDown() {
    return service().anyKeyDown();
}

void Input::FeedKey(KeyCode key, bool down) {
    // The service queues this with the current frame number, so a GetKey later in the same frame
    // does not see it yet.
    service().FeedKey(key, down);
}
void Input::FeedMouseMove(float dx, float dy) {
    service().FeedMouseMove(dx, dy);
}
void Input::FeedMouseButton(int button, bool down) {
    service().FeedMouseButton(button, down);
}
void Input::FeedMousePosition(float x, float y) {
    service().FeedMousePosition(x, y);
}

void Input::SetVirtualAxis(std::string_view axis, float value) {
    // Not queued like the Feed calls: a GetAxis later in the same frame already sees the new
    // value.
    service().SetVirtualAxis(axis, value);
}
float Input::GetVirtualAxis(std::string_view axis) {
    return service().VirtualAxis(axis);
}
void Input::ClearVirtualAxes() {
    service().ClearVirtualAxes();
}
void Input::SetVirtualKey(KeyCode key, bool held) {
    // Queued like FeedKey but under a source of its own, so letting go here does not release a key
    // that the keyboard still holds.
    service().SetVirtualKey(key, held);
}

void Input::RunScript(InputScript script) {
    service().RunScript(std::move(script));
}
void Input::StopScripts() {
    service().StopScripts();
}
bool Input::scriptRunning() {
    // Can still be true right after StopScripts, because stopped scripts are dropped at the next
    // state update, once their keys have been released.
    return service().scriptRunning();
}

void Input::ResetInputAxes() {
    service().ResetInputAxes();
}

}  // namespace platform
