#pragma once
// Base of every ad unit: one format of one network at one tier, with its ordered list of ad unit ids.
// A manager drives a unit through InitializeAd / LoadAd / ShowAd / HideAd / DestroyAd and judges it by
// AdReady and LoadingCycleRunning. The base holds the shared fields, the message helpers, the load
// guards in their fixed order and the developer operations on the id list.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "1.ZentrikPlugin/Scripts/Others/AdEnums.h"
#include "platform/core/Behaviour.h"

class AbstractAd : public platform::Behaviour {
  public:
    // Scene settings and state, in the order the scenes list them.
    bool enableThisAd = true;  // a disabled unit never becomes initialised
    MediationNetwork mediationNetwork = MediationNetwork::AppLovinMax;
    AdType adType = AdType::Banner;
    AdPriority adPriority = AdPriority::Hi;
    bool isInit = false;           // set by InitializeAd, never cleared
    bool debugAd = false;          // progress lines go to the debug log only when on
    float nextAdLoadDelay = 0.1f;  // seconds before the next attempt; the editor offers 0 to 3
    std::string idsPath;           // text file AssignIds reads; empty means none
    std::vector<std::string> adIds;
    std::int32_t Priority = 0;  // index into adIds of the id to try next (not the tier)
    std::string CurrAdId;       // id of the current load where the unit addresses the SDK by id

    static constexpr float kMinLoadDelay = 0.0f;
    static constexpr float kMaxLoadDelay = 3.0f;

    // An ad is loaded and may be shown.
    bool AdReady() const { return adReady_; }
    void SetAdReady(bool value) { adReady_ = value; }
    // A follow-up attempt is scheduled or in flight after a failure or a dismissal.
    bool LoadingCycleRunning() const { return loadingCycleRunning_; }
    void SetLoadingCycleRunning(bool value) { loadingCycleRunning_ = value; }

    virtual void InitializeAd() = 0;
    virtual void LoadAd() = 0;
    virtual void ShowAd() = 0;
    virtual void HideAd() {}
    virtual void DestroyAd() {}
    // Developer operation: fixes network, type and tier to the class's own and renames the object.
    virtual void UpdateScript() = 0;

    // Writes message to the debug log when debugAd is on.
    void Log(std::string_view message) const;
    // Developer operation: refills adIds from the file at idsPath, keeping lines of a valid id form.
    void AssignIds();
    // Developer operation run when the unit's settings change: fills an empty id list from idsPath.
    void RefreshIdList();

    // Id forms: AdMob ids are 38 characters and contain "ca-app-pub"; MAX ids are 16 characters.
    static bool IsAdMobIdForm(std::string_view id);
    static bool IsMaxIdForm(std::string_view id);

    // Fills {0}, {1}... of a composite template with args; a placeholder without an argument stays as
    // written.
    static std::string Compose(std::string_view pattern, std::initializer_list<std::string_view> args);

  protected:
    enum class Line { Progress, Always, Error };

    // pattern with {0} {1} {2} = network, type, tier names and {3}... = extra.
    std::string UnitText(std::string_view pattern, std::initializer_list<std::string_view> extra = {}) const;
    // Progress line: composed only when debugAd is on.
    void LogUnit(std::string_view pattern, std::initializer_list<std::string_view> extra = {}) const;
    void Write(Line kind, std::string_view message) const;

    // Initialisation shared by every unit: needs ids and the unit enabled; otherwise writes
    // emptyListPattern (a unit template) as an Always or an Error line, whatever debugAd says.
    void InitializeUnit(Line emptyListLine, std::string_view emptyListPattern);

    // The load guards in order: remote switch (empty key: none), initialised, reachability, and the
    // ads-removed flag when checkAdsRemoved. Writes the refusal line and answers false at the first
    // that fails; a refused load changes nothing.
    bool PassLoadGuards(std::string_view remoteSwitchKey, bool checkAdsRemoved);

    // Schedules the call named "LoadAd" after nextAdLoadDelay. Should that retry be refused by a guard,
    // the cycle ends (LoadingCycleRunning false), so a manager's later call can start a fresh one.
    void ScheduleLoadRetry();

    // UpdateScript's shared steps; a full-screen unit is named "{0}_{1}_{2}", a tier-less one "{0}_{1}".
    void ApplyIdentity(MediationNetwork network, AdType type, AdPriority priority, bool refreshIdsFirst);

    static bool AdsRemoved();
    bool HasId(std::string_view id) const;
    std::int32_t IdCount() const { return static_cast<std::int32_t>(adIds.size()); }

  private:
    bool CheckLoadGuards(std::string_view remoteSwitchKey, bool checkAdsRemoved) const;

    bool adReady_ = false;
    bool loadingCycleRunning_ = false;
    bool inScheduledLoad_ = false;
};
