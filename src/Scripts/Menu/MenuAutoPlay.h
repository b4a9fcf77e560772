#pragma once
// Plays the main menu as a player would, through taps on its buttons: answers the profile and rate-us
// prompts, now and then claims the daily reward, spins the wheel, buys or unlocks a shape, watches a video
// towards a locked mode, and finally starts the next level of a mode (the first mode, or one it unlocked
// whose scene is in this build: a mode without one would leave the player at the loading panel).
// Every choice comes from its own seeded generator, so a seed replays the same visit. A full-screen ad that
// takes the screen is watched to its end and closed.
//
// Call BeforeFrame() before every engine frame while the menu is the active scene; each menu load is a new
// visit with a new plan. Nothing here reads the engine's Random, so the game's own draws stay as they are.
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "Scripts/Menu/MainMenu.h"
#include "platform/core/Object.h"

struct MenuAutoPlayOptions {
    std::uint64_t seed = 1;
    float dailyChance = 0.8f;         // claim a claimable daily reward
    float doubleChance = 0.5f;        // take it (or a wheel result) doubled for a video
    float spinChance = 0.5f;          // visit the wheel
    float shopChance = 0.3f;          // visit the shape shop
    float unlockChance = 0.5f;        // watch a video towards a locked mode
    float playUnlockedChance = 0.5f;  // start an unlocked mode instead of the first one
    float secondsBetweenTaps = 0.6f;
    float adSeconds = 1.0f;     // how long a full-screen ad is watched before it is closed
    float stepTimeout = 12.0f;  // a step that cannot happen for this long is skipped
};

class MenuAutoPlay {
  public:
    explicit MenuAutoPlay(MenuAutoPlayOptions options = {});

    // One frame of the player; dt is the frame's game time.
    void BeforeFrame(float dt);
    // What it did, in order ("daily reward day 3 doubled", "started SodaCollection", ...).
    const std::vector<std::string>& actions() const { return actions_; }
    int visits() const { return visits_; }
    // Called with each action as it happens.
    std::function<void(const std::string&)> onAction;
    // A level scene was asked for in the current visit.
    bool startedLevel() const { return started_; }

  private:
    // A step returns true when done; false to be tried again after the next pause.
    using Step = std::function<bool()>;

    void Plan();
    bool Chance(float p);
    int Pick(int count);
    bool Tap(const std::string& name);
    bool IsShown(const std::string& viewName) const;
    void Then(Step step) { plan_.push_back(std::move(step)); }
    void Tapping(std::string name, std::string action = {});
    void Wait(float seconds);
    void Note(std::string action);

    void PlanPrompts();
    void PlanDailyReward();
    void PlanWheel();
    void PlanShop();
    void PlanUnlock();
    void PlanPlay();

    MenuAutoPlayOptions options_;
    std::mt19937_64 random_;
    std::vector<Step> plan_;
    std::size_t next_ = 0;
    float untilNext_ = 0;
    float stepAge_ = 0;
    float adAge_ = 0;
    platform::Ref<MainMenu> menu_;  // the menu of this visit; empty once its scene is gone
    std::vector<std::string> actions_;
    int visits_ = 0;
    bool started_ = false;
};
