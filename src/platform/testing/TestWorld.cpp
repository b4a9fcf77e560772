/*
 * Runs an engine under test control, with in-memory preferences, recorded links, a chosen
 * reachability and a sandboxed SDK. Time moves when a test asks: Step, Steps and Advance all go
 * through Tick, which runs the beforeFrame_ hook ahead of the engine's frame. The preferences,
 * Application settings and sandbox are process-wide, so worlds should follow one another and not
 * overlap.
 */
#include "platform/testing/TestWorld.h"

#include <algorithm>
#include <string>

#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/sdk/Sandbox.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UI.h"

namespace platform {

TestWorld::TestWorld(TestWorldOptions options)
    : options_(options),
      engine_(EngineOptions{.seed = options.seed, .captureLog = true, .echoLog = options.echoLog}) {
    PlayerPrefs::Use(nullptr);  // a fresh in-memory store
    // The opener captures this, so it must not be called once the world is gone. It takes the last
    // argument as the link and reports success without launching anything.
    Application::SetUrlOpener([this](const std::vector<std::string>& argv) {
        openedLinks_.push_back(argv.empty() ? std::string() : argv.back());
        return true;
    });
    Application::SetReachabilityOverride(options_.online ? NetworkReachability::ReachableViaLocalAreaNetwork
                                                         : NetworkReachability::NotReachable);
    auto& sandbox = sdk::Sandbox::Current();
    sandbox.SetDataDir(dataDir());
    sandbox.SetManualDelivery(options_.manualSdkDelivery);
    sandbox.SetRemoteConfigFile(scratch_.Write("remote_config.json", "{}"));
    // The networks refuse to start without their keys.
    sandbox.Settings().admobApplicationId = kAdMobApplicationId;
    sandbox.Settings().maxSdkKey = kMaxSdkKey;
}

TestWorld::~TestWorld() {
    Application::ResetForTests();
    PlayerPrefs::Use(nullptr);
}

void TestWorld::Tick(float seconds) {
    if (beforeFrame_) beforeFrame_();
    engine_.Tick(seconds);
}

void TestWorld::Step(float seconds) {
    // Zero or a negative value means the default frame length.
    Tick(seconds > 0 ? seconds : options_.frame);
}

void TestWorld::Steps(int count) {
    for (int i = 0; i < count; ++i) Tick(options_.frame);
}

void TestWorld::Advance(float seconds) {
    // With a 0.02 s frame, 0.05 s runs as 0.02, 0.02 and 0.01. The count is kept in double and
    // stops at a millionth of a second, so rounding leftovers do not add a tiny extra frame. The
    // frame length must be above zero for the loop to end.
    double left = seconds;
    while (left > 1e-6) {
        const float dt = static_cast<float>(std::min<double>(left, options_.frame));
        Tick(dt);
        left -= dt;
    }
}

double TestWorld::Now() const {
    return Time::timeAsDouble();
}

void TestWorld::LoadScene(std::string_view name) {
    engine_.LoadSceneNow(name);
}

bool TestWorld::Click(Button& button) {
    auto* rect = button.GetComponent<RectTransform>();
    if (!rect) return button.Click();
    // True only if this very button took the tap; a tap that lands on another one counts as a
    // failed click.
    return UI::Tap(*rect) == &button;
}

bool TestWorld::Click(std::string_view objectName) {
    GameObject* object = GameObject::Find(objectName);
    if (!object) {
        Debug::LogWarning("TestWorld: no active object named '" + std::string(objectName) + "' to click");
        return false;
    }
    auto* button = object->GetComponent<Button>();
    // An object without a Button gives false with no warning, unlike a missing object.
    return button && Click(*button);
}

void TestWorld::SetFocus(bool focused) {
    Application::NotifyFocus(focused);
}

int TestWorld::DeliverSdk() {
    return sdk::Sandbox::Current().DeliverAll();
}

bool TestWorld::DeliverNextSdk() {
    return sdk::Sandbox::Current().DeliverNext();
}

int TestWorld::CountContaining(std::string_view part) const {
    const auto& lines = Debug::Captured();
    // Counts lines, not occurrences: a line holding the text twice counts once, and an empty part
    // matches every line.
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const LogLine& l) {
        return l.text.find(part) != std::string::npos;
    }));
}

}  // namespace platform
