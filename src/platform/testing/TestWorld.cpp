#include "platform/testing/TestWorld.h"

#include <unistd.h>

#include <atomic>
#include <fstream>
#include <string>

#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/sdk/Sandbox.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UI.h"

namespace platform {

TestWorld::ScratchFolder::ScratchFolder() {
    static std::atomic<int> counter{0};
    path = std::filesystem::temp_directory_path() /
           ("wobblecrest-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
}

TestWorld::ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

TestWorld::TestWorld(TestWorldOptions options)
    : options_(options),
      engine_(EngineOptions{.seed = options.seed, .captureLog = true, .echoLog = options.echoLog}) {
    const auto& dataDir = scratch_.path;
    Application::SetReachabilityOverride(options_.online ? NetworkReachability::ReachableViaLocalAreaNetwork
                                                         : NetworkReachability::NotReachable);
    auto& sandbox = sdk::Sandbox::Current();
    sandbox.SetDataDir(dataDir);
    sandbox.SetManualDelivery(options_.manualSdkDelivery);
    const auto remoteValues = dataDir / "remote_config.json";
    std::ofstream(remoteValues) << "{}";
    sandbox.SetRemoteConfigFile(remoteValues);
    // The networks refuse to start without their keys; these are the sandbox's own.
    sandbox.Settings().admobApplicationId = "ca-app-pub-1111111111111111~2222222222";
    sandbox.Settings().maxSdkKey = "sandbox-sdk-key";
}

TestWorld::~TestWorld() = default;

void TestWorld::Step(float seconds) {
    engine_.Tick(seconds > 0 ? seconds : options_.frame);
}

void TestWorld::Advance(float seconds) {
    double left = seconds;
    while (left > 1e-6) {
        const float dt = static_cast<float>(std::min<double>(left, options_.frame));
        engine_.Tick(dt);
        left -= dt;
    }
}

void TestWorld::LoadScene(std::string_view name) {
    engine_.LoadSceneNow(name);
}

bool TestWorld::Click(Button& button) {
    auto* rect = button.GetComponent<RectTransform>();
    if (!rect) return button.Click();
    return UI::Tap(*rect) == &button;
}

bool TestWorld::Click(std::string_view objectName) {
    GameObject* object = GameObject::Find(objectName);
    if (!object) {
        Debug::LogWarning("TestWorld: no active object named '" + std::string(objectName) + "' to click");
        return false;
    }
    auto* button = object->GetComponent<Button>();
    return button && Click(*button);
}

void TestWorld::SetFocus(bool focused) {
    Application::NotifyFocus(focused);
}

int TestWorld::DeliverSdk() {
    return sdk::Sandbox::Current().DeliverAll();
}

}  // namespace platform
