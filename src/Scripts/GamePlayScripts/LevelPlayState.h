#pragma once
// Where the running level stands: warm-up, play, a catch being resolved, the time-up offer, won or over.
// The level's controllers move it on; catchers ask it before announcing a catch, so a catch counts only
// while play runs and only one is handled until it is resolved. With no level timers in the scene
// (a test of one actor alone) the phase is Free and every catch counts.
#include <string_view>

enum class LevelPhase { Free, WarmUp, Playing, Caught, TimeUp, Won, Over };

class LevelPlayState {
  public:
    static LevelPhase phase();
    static void Set(LevelPhase phase);
    static bool IsPlaying() { return phase() == LevelPhase::Playing; }
    // A catcher calls this before raising its caught event: true (and the phase becomes Caught) only
    // while play runs, or always in a Free scene.
    static bool TryBeginCatch();
    // The win is decided once: true (and the phase becomes Won) while play runs or a catch or time-up
    // offer waits (a bot's delivery can still reach the goal), and always in a Free scene.
    static bool TryBeginWin();
    static std::string_view Name(LevelPhase phase);
};
