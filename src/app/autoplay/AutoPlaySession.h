#pragma once
// Plays a number of levels with the computer player: boots the game, loads the level scene, plays it to
// its outcome, lets the outcome's panels run a little, and loads the scene again for the next level.
// Without a level scene it plays the whole game instead: the boot scene's own flow leads through the splash
// to the menu, the menu's player (MenuAutoPlay) starts a level from there, and once a level is over the
// outcome panel's button (or the pause panel's Home) takes it back to the menu for the next visit.
// The caller advances the engine (its own loop, a test world or a benchmark).
#include <functional>
#include <string>
#include <vector>

#include "Scripts/Menu/MenuAutoPlay.h"
#include "app/autoplay/AutoPlayer.h"

struct AutoPlaySessionOptions {
    std::string scene = "SodaCollection";  // empty: levels are reached through the game's own scenes
    int levels = 1;                        // 0: no limit (the caller stops the run)
    AutoPlayOptions player;
    MenuAutoPlayOptions menu;        // the menu's player, when levels are reached through the menu
    float afterLevelSeconds = 3.0f;  // game time the outcome's panels run before the next level
    float stallSeconds = 180.0f;     // outside a level, this long without a step forward is a stall
    bool boot = true;                // load the boot scene first (the services the levels use)
    bool loadFirstLevel = true;      // false: the caller loads the first level scene itself
};

class AutoPlaySession {
  public:
    explicit AutoPlaySession(AutoPlaySessionOptions options);

    // One frame: call before the engine's Tick. Returns false once every level has been played.
    bool BeforeFrame();
    bool done() const { return done_; }
    // The coming frame loads a scene (benchmarks keep such frames out of a level's frame time).
    bool nextFrameLoads() const { return !done_ && (stage_ == Stage::Boot || stage_ == Stage::LoadLevel); }
    const std::vector<LevelReport>& reports() const { return player_.reports(); }
    AutoPlayer& player() { return player_; }
    MenuAutoPlay& menu() { return menu_; }
    // Times the game made no progress for stallSeconds and was sent back to the menu.
    int stalls() const { return stalls_; }

    // Runs the whole session with tick(frameSeconds) advancing the engine; gives up after maxFrames.
    std::vector<LevelReport> Run(const std::function<void()>& tick, long maxFrames);

  private:
    bool ThroughMenu() const { return options_.scene.empty(); }
    bool AllPlayed() const;
    void Roam();
    void LeaveLevel();
    void WatchForStall();

    AutoPlaySessionOptions options_;
    AutoPlayer player_;
    MenuAutoPlay menu_;
    enum class Stage { Boot, LeaveBoot, LoadLevel, Playing, AfterLevel } stage_ = Stage::Boot;
    float stageSince_ = 0;
    std::size_t reported_ = 0;
    bool done_ = false;

    // What counts as a step forward outside a level: another scene, menu visit or menu action.
    std::string lastScene_;
    int lastVisits_ = 0;
    std::size_t lastActions_ = 0;
    float progressAt_ = 0;
    float nextExitTapAt_ = 0;
    int stalls_ = 0;
};
