#pragma once
// Plays a number of levels with the computer player: boots the game, loads the level scene, plays it to
// its outcome, lets the outcome's panels run a little, and loads the scene again for the next level.
// The caller advances the engine (its own loop, a test world or a benchmark).
#include <functional>
#include <string>
#include <vector>

#include "app/autoplay/AutoPlayer.h"

struct AutoPlaySessionOptions {
    std::string scene = "SodaCollection";  // empty: levels are reached through the game's own scenes
    int levels = 1;
    AutoPlayOptions player;
    float afterLevelSeconds = 3.0f;  // game time the outcome's panels run before the next level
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

    // Runs the whole session with tick(frameSeconds) advancing the engine; gives up after maxFrames.
    std::vector<LevelReport> Run(const std::function<void()>& tick, long maxFrames);

  private:
    AutoPlaySessionOptions options_;
    AutoPlayer player_;
    enum class Stage { Boot, LeaveBoot, LoadLevel, Playing, AfterLevel } stage_ = Stage::Boot;
    float stageSince_ = 0;
    std::size_t reported_ = 0;
    bool done_ = false;
};
