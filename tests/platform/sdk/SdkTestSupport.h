#pragma once
// One engine per test with the simulated SDKs in a scratch data folder, online, with keys set, and a
// hand-advanced unscaled clock.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/sdk/Sandbox.h"

namespace sdk_test {

class ScratchDir {
  public:
    ScratchDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "wc-sdk-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

  private:
    std::filesystem::path path_;
};

inline void WriteText(const std::filesystem::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
}

inline std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline bool LoggedContaining(std::string_view part) {
    for (const auto& line : platform::Debug::Captured())
        if (line.text.find(part) != std::string::npos) return true;
    return false;
}

class SdkTest : public ::testing::Test {
  protected:
    SdkTest() : engine_(platform::EngineOptions{.seed = 7, .captureLog = true, .echoLog = false}) {
        platform::Application::SetReachabilityOverride(
            platform::NetworkReachability::ReachableViaLocalAreaNetwork);
        auto& s = sandbox().Settings();
        s.admobApplicationId = "sandbox-admob-app";
        s.maxSdkKey = "sandbox-max-key";
        s.remoteConfigFile = (dir_ / "remote_config.json").string();
        sandbox().SetDataDir(dir_.path());
    }

    platform::sdk::Sandbox& sandbox() { return platform::sdk::Sandbox::Current(); }

    // Advances the unscaled clock in frames of at most 0.1 s.
    void Advance(double seconds) {
        while (seconds > 1e-9) {
            const double step = seconds < 0.1 ? seconds : 0.1;
            engine_.Tick(static_cast<float>(step));
            seconds -= step;
        }
    }
    void Step() { engine_.Tick(1.0f / 60.0f); }

    ScratchDir dir_;
    platform::Engine engine_;
};

}  // namespace sdk_test
