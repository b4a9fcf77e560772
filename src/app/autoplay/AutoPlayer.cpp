/*
 * Plays levels as a person would, through virtual axes, the jump key and taps on buttons, and
 * records how each one ended. BeforeFrame, called ahead of the engine's tick, closes ads, finds
 * the player's movement object, starts a level when that object is new, and then either answers a
 * pending offer or disguises and steers. Game events arrive through handlers that count
 * deliveries, open an offer or end the level. All of this meets in playing_ and offer_: nothing is
 * steered while an offer is open, and outcomes after the level has ended are ignored.
 */
#include "app/autoplay/AutoPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "NpcSystem/PickUpSystem/NpcPickUpHolder.h"
#include "NpcSystem/PickUpSystem/PickUp.h"
#include "NpcSystem/PickUpSystem/PickUpCollector.h"
#include "Scripts/GamePlayScripts/AligatorMovement.h"
#include "Scripts/GamePlayScripts/FieldOfView.h"
#include "Scripts/GamePlayScripts/GameTimeStart.h"
#include "Scripts/GamePlayScripts/LEvelInfo.h"
#include "Scripts/GamePlayScripts/TimesUpPanel.h"
#include "Scripts/GamePlayScripts/ValentineCharacters.h"
#include "Scripts/GamePlayScripts/YourSurvivalScript.h"
#include "Scripts/Player/PlayerSensor.h"
#include "Scripts/Player/ShapeSwitching.h"
#include "Scripts/RewardedVideoNotAvailable.h"
#include "TPS/Camera/MainCamera.h"
#include "TPS/Tps/TpsMovement.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/nav/NavMesh.h"
#include "platform/physics/BoxCollider.h"
#include "platform/sdk/Sandbox.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UI.h"

using namespace platform;

namespace {

constexpr float kReplanSeconds = 0.5f;
constexpr float kCornerReached = 0.35f;
// Distances outside the seeker's box. The gap between the two margins keeps a seeker hovering at
// the edge from flipping the shape back and forth.
constexpr float kDisguiseMargin = 1.8f;
constexpr float kRevealMargin = 3.5f;
constexpr float kRevealCalmSeconds = 1.2f;

Vector3 Flat(Vector3 v) {
    v.y = 0;
    return v;
}

// How far the point lies outside the seeker's detection box, measured flat in the box's own space
// (0 or less: inside).
float OutsideOfView(FieldOfView& fov, const Vector3& point) {
    Vector3 centre(0, 0, 2), half(1.5f, 1, 2);
    if (auto* box = fov.aiCollider ? dynamic_cast<BoxCollider*>(fov.aiCollider.get()) : nullptr) {
        centre = box->center();
        half = box->size() * 0.5f;
    }
    const Vector3 local = fov.transform().InverseTransformPoint(point) - centre;
    const float dx = std::fabs(local.x) - half.x;
    const float dz = std::fabs(local.z) - half.z;
    // The larger axis gap, not the true distance. With the default box, a local point at x 2, z 5
    // is 0.5 outside in x and 1 in z, so the result is 1.
    return std::max(dx, dz);
}

}  // namespace

std::string LevelReport::Line() const {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer,
                  "autoplay level %d (%s): %s after %.1f s, %d deliveries (%d by the child), %d catches, "
                  "%d videos",
                  index, scene.c_str(), outcome.c_str(), seconds, deliveries, childDeliveries, catches,
                  videosWatched);
    return buffer;
}

// The handlers capture this, so the object must stay at one address while subscribed. They are
// kept as members because the destructor has to remove these same handlers.
AutoPlayer::AutoPlayer(AutoPlayOptions options)
    : options_(options),
      rng_(options.seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull),
      caught_(Unowned([this] { OnCaught(); })),
      won_(Unowned([this] { OnWon(); })),
      timeUp_(Unowned([this] { OnTimeUp(); })),
      delivered_(Unowned([this] { OnDelivered(); })) {
    FieldOfView::onTriggerFieldOfViewPlayer += caught_;
    AligatorMovement::onTriggerPlayer += caught_;
    ValentineCharacters::onTriggerPlayer += caught_;
    LEvelInfo::onLevelCompleted += won_;
    GameTimeStart::onGameTimerCompleted += timeUp_;
    PickUpCollector::onCollectedCans += delivered_;
}

// The events are static and outlive the player; a handler left behind would call into a destroyed
// object.
AutoPlayer::~AutoPlayer() {
    FieldOfView::onTriggerFieldOfViewPlayer -= caught_;
    AligatorMovement::onTriggerPlayer -= caught_;
    ValentineCharacters::onTriggerPlayer -= caught_;
    LEvelInfo::onLevelCompleted -= won_;
    GameTimeStart::onGameTimerCompleted -= timeUp_;
    PickUpCollector::onCollectedCans -= delivered_;
}

// Returns a value from 0 up to but not including 1: the top 24 bits fit a float exactly. Tested
// with <, a chance of 1 therefore always succeeds and a chance of 0 never does.
float AutoPlayer::Roll() {
    // splitmix64: the player's own sequence, so its choices do not shift the game's random draws.
    std::uint64_t z = (rng_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);
}

// Looks up the level's objects once and clears what was carried over from the previous level. The
// stored instance ID is what stops BeforeFrame from starting the same level again after it has
// ended.
void AutoPlayer::StartLevel(TpsMovement& movement) {
    movementId_ = movement.GetInstanceID();
    movement_ = &movement;
    sensor_ = FindObjectOfType<PlayerSensor>();
    shapes_ = FindObjectOfType<ShapeSwitching>();
    collector_ = FindObjectOfType<PickUpCollector>();
    survival_ = FindObjectOfType<YourSurvivalScript>(true);
    timesUp_ = FindObjectOfType<TimesUpPanel>(true);
    GameObject* button = GameObject::Find("ShapeButton");
    shapeButton_ = button ? button->GetComponent<Button>() : nullptr;
    nextListsAt_ = 0;
    seekers_.clear();
    pickUps_.clear();
    RefreshLists();
    playing_ = true;
    current_ = LevelReport{};
    current_.index = static_cast<int>(reports_.size()) + 1;
    current_.scene = SceneManager::GetActiveScene().name();
    levelStart_ = Time::time();
    offer_ = Offer::None;
    path_.ClearCorners();
    nextPlanAt_ = 0;
    stuckFor_ = 0;
    calmFor_ = 0;
    lastItemCount_ = 0;
    lastPosition_ = movement.transform().position();
}

// Pickups appear on the spawner's first frame and the chosen level's seeker wakes with it.
void AutoPlayer::RefreshLists() {
    if ((!seekers_.empty() && !pickUps_.empty()) || Time::time() < nextListsAt_) return;
    nextListsAt_ = Time::time() + 0.5f;
    // Both sets, once there, stay the same objects for the whole level.
    if (seekers_.empty())
        for (FieldOfView* f : FindObjectsOfType<FieldOfView>()) seekers_.emplace_back(f);
    if (pickUps_.empty())
        for (PickUp* p : FindObjectsOfType<PickUp>()) pickUps_.emplace_back(p);
}

// The first outcome wins: playing_ is cleared before the rest runs, so a later event or a call
// made from onLevelEnded does nothing. The report is stored before the callback, so reports_
// already includes it.
void AutoPlayer::EndLevel(std::string outcome) {
    if (!playing_) return;
    playing_ = false;
    offer_ = Offer::None;
    current_.outcome = std::move(outcome);
    current_.seconds = Time::time() - levelStart_;
    ReleaseControls();
    reports_.push_back(current_);
    if (onLevelEnded) onLevelEnded(reports_.back());
}

void AutoPlayer::ReleaseControls() {
    Input::SetVirtualAxis("Horizontal", 0);
    Input::SetVirtualAxis("Vertical", 0);
    Input::SetVirtualKey(KeyCode::Space, false);
}

// Without a survival panel the catch ends the level at once. Otherwise the level stays open, and
// the choice between watching and declining is rolled here rather than on each attempt to answer.
void AutoPlayer::OnCaught() {
    if (!playing_) return;
    ++current_.catches;
    if (!survival_) {
        EndLevel("caught");
        return;
    }
    offer_ = Offer::Survival;
    offerWatch_ = Roll() < options_.watchChance;
    offerSince_ = Time::unscaledTime();
    watchTaps_ = 0;
    nextTapAt_ = 0;
}

void AutoPlayer::OnTimeUp() {
    if (!playing_) return;
    if (!timesUp_) {
        EndLevel("time up");
        return;
    }
    offer_ = Offer::TimeUp;
    offerWatch_ = Roll() < options_.watchChance;
    offerSince_ = Time::unscaledTime();
    watchTaps_ = 0;
    nextTapAt_ = 0;
}

void AutoPlayer::OnWon() {
    EndLevel("won");
}

void AutoPlayer::OnDelivered() {
    if (playing_) ++current_.deliveries;
}

// True only when the hit test lands on this very button, so one covered by something else counts
// as not tapped and the caller can try again on a later frame.
bool AutoPlayer::Tap(Button* button) {
    if (!button || !button->gameObject().activeInHierarchy()) return false;
    return UI::Tap(RectTransform::Of(button->gameObject())) == button;
}

void AutoPlayer::CloseAds() {
    // The no-video popup (an offer touched in the level with no video ready) is dismissed as its OK would.
    if (auto* popup = RewardedVideoNotAvailable::instance.get())
        if (popup->rewardedVideoPanel && popup->rewardedVideoPanel->activeSelf())
            popup->rewardedVideoPanel->SetActive(false);
    auto& sandbox = sdk::Sandbox::Current();
    if (!sandbox.IsShowingAd()) return;
    if (auto shown = sandbox.ShownAd(); shown && shown->closable) sandbox.Close();
}

// Taps the chosen answer until it lands; a video that cannot be had (no fill, no popup close) falls back
// to declining.
void AutoPlayer::AnswerOffer() {
    const float now = Time::unscaledTime();
    if (now < nextTapAt_ || sdk::Sandbox::Current().IsShowingAd()) return;
    nextTapAt_ = now + 0.25f;
    // Three landed taps or 15 s without a revival or extra time turn the choice into declining.
    if (offerWatch_ && (watchTaps_ >= 3 || now - offerSince_ > 15.0f)) offerWatch_ = false;

    Button* watch = nullptr;
    Button* decline = nullptr;
    if (offer_ == Offer::Survival) {
        if (YourSurvivalScript* s = survival_.get()) {
            watch = s->surviveButton.get();
            decline = s->nothanksButn.get();
        }
    } else if (TimesUpPanel* t = timesUp_.get()) {
        watch = t->addTimeButton.get();
        decline = t->noThanksButton.get();
    }
    if (offerWatch_) {
        if (Tap(watch)) {
            ++watchTaps_;
            nextTapAt_ = now + 2.0f;  // the video starts after the ad manager answers
        }
        return;
    }
    // The outcome is recorded only once the decline tap lands; until then it is retried every 0.25
    // s.
    if (Tap(decline)) EndLevel(offer_ == Offer::Survival ? "caught" : "time up");
}

void AutoPlayer::BeforeFrame() {
    // Done before any early return, so ads are also closed between levels and in scenes without a
    // movement object.
    CloseAds();
    TpsMovement* movement = movement_.get();
    if (!movement) movement = FindObjectOfType<TpsMovement>();
    if (!movement) {
        if (playing_) EndLevel("left");
        return;
    }
    if (!playing_) {
        if (movement->GetInstanceID() != movementId_) StartLevel(*movement);
        if (!playing_) return;
    }
    if (Time::time() - levelStart_ > options_.maxLevelSeconds) {
        EndLevel("stuck");
        return;
    }
    if (offer_ != Offer::None) {
        // A revival or extra time closes the offer.
        if (movement->IsRunning()) {
            offer_ = Offer::None;
            ++current_.videosWatched;
        } else {
            ReleaseControls();
            AnswerOffer();
            return;
        }
    }
    RefreshLists();
    if (PlayerSensor* sensor = sensor_.get()) {
        // A drop in the count is taken as a hand-over of all that was carried: going from 3 to 0
        // adds 3.
        if (sensor->itemCount < lastItemCount_) current_.childDeliveries += lastItemCount_;
        lastItemCount_ = sensor->itemCount;
    }
    // Releasing the jump key first makes each jump a press of one frame unless FollowPath asks for
    // it again.
    Input::SetVirtualKey(KeyCode::Space, false);
    if (!movement->IsRunning()) {
        ReleaseControls();
        return;
    }
    Disguise();
    Steer();
}

// Follows the closest active seeker. At 1.5 outside its box the danger starts and is noticed or
// missed by one roll; at 2.5 the approach still counts as the same one; beyond 3.5 it is over, and
// 1.2 s out there brings the normal shape back. Between the margins the calm time neither grows
// nor resets.
void AutoPlayer::Disguise() {
    ShapeSwitching* shapes = shapes_.get();
    TpsMovement* movement = movement_.get();
    if (!shapes || !movement) return;
    const Vector3 at = movement->transform().position();
    float nearest = Mathf::Infinity;
    for (const Ref<FieldOfView>& fov : seekers_)
        if (fov && fov->gameObject().activeInHierarchy())
            nearest = std::min(nearest, OutsideOfView(*fov, at));

    bool danger = nearest < kDisguiseMargin;
    // Each approach of the seeker is noticed, or not, once.
    if (danger && !inDanger_) noticed_ = Roll() < options_.noticeChance;
    inDanger_ = danger || (inDanger_ && nearest < kRevealMargin);
    // A missed approach never triggers the disguise, but a shape already worn is still held by the
    // danger.
    if (!noticed_ && !shapes->isShape) danger = false;
    if (danger)
        calmFor_ = 0;
    else if (nearest > kRevealMargin)
        calmFor_ += Time::deltaTime();
    const bool wantShape = shapes->isShape ? calmFor_ < kRevealCalmSeconds : danger;
    if (wantShape == shapes->isShape) return;
    // The shape button of the controls, as a person taps it; a scene without the controls is driven directly.
    if (Button* shapeButton = shapeButton_.get()) {
        Tap(shapeButton);
    } else {
        shapes->ShapeChangeButton();
    }
}

// Picks by straight flat distance, not by route length. Returns false and leaves target untouched
// when nothing is free.
bool AutoPlayer::ChoosePickUp(Vector3& target) {
    const Vector3 at = movement_->transform().position();
    float best = Mathf::Infinity;
    for (const Ref<PickUp>& p : pickUps_) {
        if (!p || !p->IsFree()) continue;
        const float d = Vec3::Distance(Flat(p->transform().position()), Flat(at));
        if (d < best) {
            best = d;
            target = p->transform().position();
        }
    }
    return best < Mathf::Infinity;
}

Vector3 AutoPlayer::ChooseTarget() {
    TpsMovement* movement = movement_.get();
    PlayerSensor* sensor = sensor_.get();
    PickUpCollector* collector = collector_.get();
    const int carried = sensor ? sensor->itemCount : 0;
    Vector3 pickUp{0};
    const bool anyFree = ChoosePickUp(pickUp);
    // With a limit of 3, two items carried and another free means fetching first; with none free
    // the two are delivered at once.
    if (collector && carried > 0 && (carried >= options_.carryBeforeDelivery || !anyFree)) {
        // Deliveries happen on entering the submit point: step out first when standing in it.
        const Vector3 at = movement->transform().position();
        const Vector3 submit = collector->transform().position();
        // Aims 4 units out from the centre until 2.5 is reached, then clears the flag and heads
        // back in. The 0.01 keeps the direction from being a zero vector when standing exactly on
        // the centre.
        if (wasInSubmitPoint_ && Vec3::Distance(Flat(at), Flat(submit)) < 2.5f)
            return submit + Vec3::Normalized(Flat(at - submit) + Vector3(0.01f, 0, 0)) * 4.0f;
        wasInSubmitPoint_ = false;
        return submit;
    }
    // Waits beside the submit point, outside the 1.2 box that Steer counts as standing in it.
    if (collector && carried == 0 && !anyFree) return collector->transform().position() + Vector3(3, 0, 0);
    return anyFree ? pickUp : movement->transform().position();
}

void AutoPlayer::FollowPath(const Vector3& target) {
    TpsMovement* movement = movement_.get();
    const Vector3 at = movement->transform().position();
    const float now = Time::time();
    // A plan lasts half a second unless the target moves by more than 0.5. Progress along the
    // corners restarts with each plan.
    if (now >= nextPlanAt_ || Vec3::Distance(target, pathTarget_) > 0.5f) {
        nextPlanAt_ = now + kReplanSeconds;
        pathTarget_ = target;
        NavMeshPath path;
        if (NavMesh::CalculatePath(at, target, NavMesh::AllAreas, path) && !path.corners.empty()) {
            path_ = path;
        } else {
            path_.ClearCorners();
            path_.corners = {at, target};
        }
        corner_ = 1;
    }
    while (corner_ < path_.corners.size() &&
           Vec3::Distance(Flat(path_.corners[corner_]), Flat(at)) < kCornerReached)
        ++corner_;
    const Vector3 next = corner_ < path_.corners.size() ? path_.corners[corner_] : target;

    Vector3 direction = Flat(next - at);
    // Stopping here also avoids normalising a near-zero vector and keeps a player who has arrived
    // from counting as stuck.
    if (Vec3::Magnitude(direction) < 0.05f) {
        Input::SetVirtualAxis("Horizontal", 0);
        Input::SetVirtualAxis("Vertical", 0);
        return;
    }
    direction = Vec3::Normalized(direction);
    Vector3 forward = Vec3::forward, right = Vec3::right;
    if (Transform* cam = MainCamera::Transform()) {
        forward = Vec3::Normalized(Flat(cam->forward()));
        right = Vec3::Normalized(Flat(cam->right()));
    }
    // The axes are relative to the camera. If it faces world +x, a step towards +x gives Vertical
    // 1 and Horizontal 0.
    Input::SetVirtualAxis("Vertical", glm::dot(direction, forward));
    Input::SetVirtualAxis("Horizontal", glm::dot(direction, right));

    // Jump where the route climbs, and when walking makes no headway.
    const float dt = Time::deltaTime();
    const float moved = Vec3::Distance(Flat(at), Flat(lastPosition_));
    lastPosition_ = at;
    // Slower than 0.3 units per second counts as stuck; a frame with no elapsed time resets the
    // count instead of dividing by zero.
    stuckFor_ = (dt > 0 && moved / dt < 0.3f) ? stuckFor_ + dt : 0;
    const bool climb = next.y > at.y + 0.25f && Vec3::Distance(Flat(next), Flat(at)) < 1.5f;
    if (climb || stuckFor_ > 0.8f) {
        Input::SetVirtualKey(KeyCode::Space, true);
        if (stuckFor_ > 0.8f) {
            stuckFor_ = 0;
            // Forces a fresh route on the next call, from wherever the player is then.
            nextPlanAt_ = 0;
        }
    }
}

void AutoPlayer::Steer() {
    PickUpCollector* collector = collector_.get();
    TpsMovement* movement = movement_.get();
    if (!movement) return;
    if (collector) {
        const Vector3 d = movement->transform().position() - collector->transform().position();
        // Set before ChooseTarget reads it in the same frame. The box's corners lie about 1.7 from
        // the centre, well within the 2.5 that clears the flag, so the player really leaves before
        // returning.
        if (std::fabs(d.x) < 1.2f && std::fabs(d.z) < 1.2f) wasInSubmitPoint_ = true;
    }
    FollowPath(ChooseTarget());
}
