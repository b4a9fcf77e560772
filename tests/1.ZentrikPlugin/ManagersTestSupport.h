#pragma once
// What the ad-manager, analytics and test-button tests share on the test world: a journal of calls with
// their engine time, a unit whose flags the test sets by hand, a probe on AdManagerInitializedEvent, and
// managers placed over hand-driven units.
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "1.ZentrikPlugin/EventSystem/AdManagerInitializedEvent.h"
#include "1.ZentrikPlugin/EventSystem/EventManager.h"
#include "1.ZentrikPlugin/Scripts/AdTypes/Abstract/AbstractAd.h"
#include "1.ZentrikPlugin/Scripts/Managers/BannerFunctionToExecute.h"
#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/sdk/Sandbox.h"
#include "platform/testing/TestWorld.h"

namespace ads_test {

struct Entry {
    std::string what;
    double at;
};

class Journal {
  public:
    void Note(std::string what) { entries_.push_back({std::move(what), platform::Time::timeAsDouble()}); }
    std::vector<std::string> Take() {
        std::vector<std::string> names;
        for (auto& e : entries_) names.push_back(std::move(e.what));
        entries_.clear();
        return names;
    }
    // Engine time of the first entry named what.
    std::optional<double> TimeOf(const std::string& what) const {
        for (const auto& e : entries_)
            if (e.what == what) return e.at;
        return std::nullopt;
    }
    int Count(const std::string& what) const {
        int n = 0;
        for (const auto& e : entries_) n += e.what == what;
        return n;
    }
    const std::vector<Entry>& entries() const { return entries_; }

  private:
    std::vector<Entry> entries_;
};

// A unit the test drives by hand: it only notes what the manager asks of it.
class FakeUnit : public AbstractAd {
  public:
    Journal* journal = nullptr;
    std::string label;

    void Set(std::string unitLabel, MediationNetwork network, AdType type, AdPriority priority) {
        label = std::move(unitLabel);
        mediationNetwork = network;
        adType = type;
        adPriority = priority;
    }
    void SetFlags(bool ready, bool cycle) {
        SetAdReady(ready);
        SetLoadingCycleRunning(cycle);
    }

    void InitializeAd() override { Note("init"); }
    void LoadAd() override { Note("load"); }
    void ShowAd() override { Note("show"); }
    void HideAd() override { Note("hide"); }
    void DestroyAd() override { Note("destroy"); }
    void UpdateScript() override {}

  private:
    void Note(const char* op) {
        if (journal) journal->Note(label + "." + op);
    }
};

// Notes every AdManagerInitializedEvent while enabled.
class InitializedProbe : public platform::Behaviour {
  public:
    Journal* journal = nullptr;
    void OnEnable() override { EventManager::AddListener<AdManagerInitializedEvent>(Handler()); }
    void OnDisable() override { EventManager::RemoveListener<AdManagerInitializedEvent>(Handler()); }
    void OnInitialized(AdManagerInitializedEvent&) {
        if (journal) journal->Note("initialized");
    }

  private:
    platform::Delegate<void(AdManagerInitializedEvent&)> Handler() {
        return platform::Delegate<void(AdManagerInitializedEvent&)>(this, &InitializedProbe::OnInitialized);
    }
};

// A hand-driven unit a test places below a manager.
struct UnitSetup {
    const char* label;
    MediationNetwork network;
    AdType type;
    AdPriority priority;
};

// Manager tests on the test world: the simulated SDKs answer only when the test delivers, frames of kFrame.
class AdsFixture : public ::testing::Test {
  protected:
    static constexpr float kFrame = 0.05f;

    static platform::sdk::Sandbox& Sandbox() { return platform::sdk::Sandbox::Current(); }

    void Frame() { world.Step(); }
    void Frames(int count) { world.Steps(count); }
    double Now() const { return world.Now(); }
    // Ticks until the clock has reached t (engine time).
    void RunUntil(double t) {
        while (Now() < t - 1e-6) Frame();
    }
    void RunFor(double seconds) { RunUntil(Now() + seconds); }
    int Deliver() { return world.DeliverSdk(); }

    // The entry happened in the first frame at or after expected.
    void ExpectAt(const std::string& what, double expected) const {
        const auto at = journal.TimeOf(what);
        ASSERT_TRUE(at.has_value()) << what << " never happened";
        EXPECT_GE(*at, expected - 1e-6) << what;
        EXPECT_LT(*at, expected + kFrame - 1e-6) << what;
    }

    bool Logged(std::string_view line) const { return world.Logged(line); }

    // Manager M on an object of its class's name with a FakeUnit per setup below it, listed in allAds in that
    // order as a scene would. Unit labels are prefix + the setup's label; the units are added to units. Call
    // inside a BuildScope.
    template <class M>
    M& PlaceManager(const std::vector<UnitSetup>& setups, bool debug, const std::string& prefix = {}) {
        platform::GameObject& object = platform::GameObject::Create(M::ShortClassName());
        auto& manager = object.AddComponent<M>();
        manager.debug = debug;
        for (const auto& setup : setups) {
            auto& unit =
                platform::GameObject::Create(setup.label, &object.transform()).AddComponent<FakeUnit>();
            unit.Set(prefix + setup.label, setup.network, setup.type, setup.priority);
            unit.journal = &journal;
            manager.allAds.emplace_back(&unit);
            units.push_back(&unit);
        }
        return manager;
    }
    // An InitializedProbe noting into journal.
    void WatchInitialized() {
        platform::GameObject::Create("Probe").AddComponent<InitializedProbe>().journal = &journal;
    }
    FakeUnit& Unit(const std::string& label) {
        for (auto* u : units)
            if (u->label == label) return *u;
        throw std::runtime_error("no unit " + label);
    }

    platform::TestWorld world{platform::TestWorldOptions{.frame = kFrame}};
    platform::Engine& engine = world.engine();
    const platform::ScratchFolder& scratch = world.scratch();
    Journal journal;
    std::vector<FakeUnit*> units;
};

// A test of manager M alone.
template <class M>
class ManagerFixture : public AdsFixture {
  protected:
    // Builds the manager with the units below it, in allAds order, as a scene would.
    M& Build(const std::vector<UnitSetup>& setups, bool debug = true) {
        platform::BuildScope scope;
        return PlaceManager<M>(setups, debug);
    }
    // Show, Hide and Destroy in turn, each asked of the banner, then of the MREC.
    static void ApplyEveryBannerFunction(M& manager) {
        for (auto f : {BannerFunctionToExecute::Show, BannerFunctionToExecute::Hide,
                       BannerFunctionToExecute::Destroy}) {
            manager.HandleBanner(f);
            manager.HandleMRec(f);
        }
    }
};

}  // namespace ads_test
