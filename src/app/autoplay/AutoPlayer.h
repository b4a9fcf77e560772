#pragma once
// A player for the child that plays a level through the same controls a person uses: the movement stick
// ("Horizontal"/"Vertical"), the jump key (Space) and taps on the on-screen buttons. It walks to free
// pickups along nav paths and delivers them, disguises when the seeker comes near, jumps where the route
// climbs or it is stuck, closes ads when they can be closed, and answers the revival and extra-time
// offers by a seeded policy (watch or decline). Call BeforeFrame() before every engine frame.
//
// A level ends for it when the level is won, or when an offer after a catch or the time running out is
// declined (or cannot be bought); each ended level leaves one report.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Delegate.h"
#include "platform/math/Math.h"
#include "platform/nav/NavMeshPath.h"

class FieldOfView;
class PickUp;
class PickUpCollector;
class PlayerSensor;
class ShapeSwitching;
class TimesUpPanel;
class TpsMovement;
class YourSurvivalScript;
namespace platform {
class Button;
class Transform;
}  // namespace platform

struct AutoPlayOptions {
    std::uint64_t seed = 1;
    float watchChance = 0.5f;     // chance of watching a video for an offer, instead of declining
    float maxLevelSeconds = 600;  // a level still running after this much game time is reported stuck
    int carryBeforeDelivery = 3;  // pickups to stack before heading to the submit point
    float noticeChance = 0.6f;    // chance of noticing an approaching seeker (and disguising)
};

struct LevelReport {
    int index = 0;            // 1 for the first level this player played
    std::string scene;        // the level scene's name
    std::string outcome;      // "won", "caught", "time up" or "stuck"
    float seconds = 0;        // game time from the level's start to its outcome
    int deliveries = 0;       // pickups delivered at the submit point, by anyone
    int childDeliveries = 0;  // of those, by the child
    int catches = 0;          // times the child was caught
    int videosWatched = 0;    // offers answered by watching
    bool won() const { return outcome == "won"; }
    std::string Line() const;
};

class AutoPlayer {
  public:
    explicit AutoPlayer(AutoPlayOptions options = {});
    ~AutoPlayer();
    AutoPlayer(const AutoPlayer&) = delete;
    AutoPlayer& operator=(const AutoPlayer&) = delete;

    // Reads the world and sets this frame's controls.
    void BeforeFrame();

    // True while a level is being played (a child is in the scene and no outcome was reached).
    bool playing() const { return playing_; }
    const std::vector<LevelReport>& reports() const { return reports_; }
    // Called with each report as its level ends.
    std::function<void(const LevelReport&)> onLevelEnded;

  private:
    enum class Offer { None, Survival, TimeUp };
    void StartLevel(TpsMovement& movement);
    void EndLevel(std::string outcome);
    void ReleaseControls();
    void Steer();
    void CloseAds();
    void AnswerOffer();
    void Disguise();
    bool Tap(platform::Button* button);
    platform::Vector3 ChooseTarget();
    bool ChoosePickUp(platform::Vector3& target);
    void FollowPath(const platform::Vector3& target);
    void RefreshLists();
    float Roll();

    void OnCaught();
    void OnWon();
    void OnTimeUp();
    void OnDelivered();

    AutoPlayOptions options_;
    std::uint64_t rng_;
    std::vector<LevelReport> reports_;
    LevelReport current_;
    bool playing_ = false;
    std::uint64_t movementId_ = 0;
    float levelStart_ = 0;

    Offer offer_ = Offer::None;
    bool offerWatch_ = false;
    float offerSince_ = 0;
    int watchTaps_ = 0;
    float nextTapAt_ = 0;

    platform::NavMeshPath path_;
    platform::Vector3 pathTarget_{0};
    float nextPlanAt_ = 0;
    std::size_t corner_ = 0;
    platform::Vector3 lastPosition_{0};
    float stuckFor_ = 0;
    float calmFor_ = 0;
    bool inDanger_ = false;
    bool noticed_ = false;
    int lastItemCount_ = 0;
    bool wasInSubmitPoint_ = false;

    platform::Action caught_, won_, timeUp_, delivered_;

    // What the player looks at, found once a level (lists refreshed now and then), so a frame walks no scene.
    platform::Ref<TpsMovement> movement_;
    platform::Ref<PlayerSensor> sensor_;
    platform::Ref<ShapeSwitching> shapes_;
    platform::Ref<PickUpCollector> collector_;
    platform::Ref<platform::Button> shapeButton_;
    platform::Ref<YourSurvivalScript> survival_;
    platform::Ref<TimesUpPanel> timesUp_;
    std::vector<platform::Ref<FieldOfView>> seekers_;
    std::vector<platform::Ref<PickUp>> pickUps_;
    float nextListsAt_ = 0;
};
