#pragma once
// Drives the real scenes headless from a scenario script (see ScenarioScript.h for every command, and
// tests/Scenarios/README.md):
//
//   load Boot
//   deliver
//   press PlayButton
//   until 3 expect log "Interstitial Shown"
//   expect pref int coins == 10
//
// Commands run in order on a TestWorld; the run stops at the first failing line. A failure names the
// line, the command as written and what was found instead.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "platform/testing/ScenarioScript.h"

namespace platform {

class TestWorld;

struct ScenarioResult {
    bool passed = true;
    int line = 0;         // of the failing command (0: the script could not be read at all)
    std::string command;  // the failing command as written
    std::string message;  // what was found instead
    int commandsRun = 0;  // commands that completed

    // "line 4: `expect pref int coins == 3`: coins is 2" (or "passed").
    std::string Describe() const;
};

class ScenarioRunner {
  public:
    explicit ScenarioRunner(TestWorld& world);
    ~ScenarioRunner();
    ScenarioRunner(const ScenarioRunner&) = delete;
    ScenarioRunner& operator=(const ScenarioRunner&) = delete;

    ScenarioResult Run(std::string_view source);
    ScenarioResult Run(const ScenarioScript& script);
    ScenarioResult RunFile(const std::filesystem::path& file);

  private:
    // Empty when the command did what it says; otherwise the sentence for the report.
    std::string Execute(const ScenarioCommand& command);
    // Empty when the expectation holds now.
    std::string Check(const ScenarioCommand& command);
    std::string Press(const std::string& name);
    std::string Type(const ScenarioCommand& command);

    std::string CheckCount(const ScenarioCommand& command);
    std::string CheckTouching(const ScenarioCommand& command);

    TestWorld& world_;
    ScenarioSteering steering_;
};

// Registers the scenes a script may load, on the world's fresh engine.
using ScenarioSetup = std::function<void()>;

// Each run gets a fresh TestWorld of its own (so none may exist yet).
ScenarioResult RunScenario(std::string_view source, const ScenarioSetup& setup = {});
ScenarioResult RunScenarioFile(const std::filesystem::path& file, const ScenarioSetup& setup = {});

}  // namespace platform
