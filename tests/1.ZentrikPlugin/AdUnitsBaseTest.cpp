// What every ad unit shares: identity, initialisation lines, the load guards in their order, the remote
// switches, and the developer operations on the id list.
#include <gtest/gtest.h>

#include "AdUnitsTestSupport.h"

using adtest::AdWorld;
using adtest::AllUnitKinds;
using adtest::UnitKind;
using platform::LogLevel;

namespace {

// Wraps ToString's result in a std::string so that names can be joined with +. The overloads for
// network, type and tier let the line builders below use one spelling.
std::string Name(MediationNetwork n) {
    return std::string(ToString(n));
}
std::string Name(AdType t) {
    return std::string(ToString(t));
}
std::string Name(AdPriority p) {
    return std::string(ToString(p));
}

// "{network} {type} {tier}" as the unit templates write it.
std::string Prefix(const UnitKind& kind) {
    return Name(kind.network) + " " + Name(kind.type) + " " + Name(kind.tier);
}

// Adds nothing to AdWorld; it only gives these tests a suite name of their own.
class AdUnitsBase : public AdWorld {};

// A placeholder is replaced only if its number has an argument, so "{1}{0}{1}" with a and b gives
// "bab", while {12}, {x}, {} and a lone brace stay as they are. Compose is static, so a plain TEST
// without the ad world is enough.
TEST(AdUnitsCompose, FillsPlaceholdersAndLeavesTheRest) {
    struct Case {
        std::string_view pattern;
        std::vector<std::string_view> args;
        std::string expected;
    } cases[] = {
        {"{0} {1} {2} ID's List Is Empty",
         {"Admob", "Interstitial", "Hi"},
         "Admob Interstitial Hi ID's List Is Empty"},
        {"{1}{0}{1}", {"a", "b"}, "bab"},
        {"Priority {0} : {1}", {"2"}, "Priority 2 : {1}"},  // no argument: left as written
        {"{x} {} {12} {", {"a"}, "{x} {} {12} {"},
        {"{0}", {"{1}"}, "{1}"},  // arguments are not scanned again
    };
    for (const auto& c : cases) {
        std::string out;
        // Compose takes a braced list, whose length is fixed when the code is compiled, so each
        // argument count is written out. The default branch reads args[2]: a row must have one to
        // three arguments, and a longer one needs a case of its own.
        switch (c.args.size()) {
            case 1:
                out = AbstractAd::Compose(c.pattern, {c.args[0]});
                break;
            case 2:
                out = AbstractAd::Compose(c.pattern, {c.args[0], c.args[1]});
                break;
            default:
                out = AbstractAd::Compose(c.pattern, {c.args[0], c.args[1], c.args[2]});
                break;
        }
        EXPECT_EQ(out, c.expected) << c.pattern;
    }
}

// Puts a wrong key on each unit and expects UpdateScript to restore network, type and tier and to
// rename the object. The file holds one id of each network, and a class that refreshes takes both,
// so its list has 2 entries whatever its own network is.
TEST_F(AdUnitsBase, EveryClassStartsWithItsOwnIdentityAndUpdateScriptNamesItsObject) {
    const auto idsFile = dir / "ids.txt";
    platform::ScratchFolder::WriteFile(idsFile, adtest::AdMobId(1) + "\n" + adtest::MaxId('x', 1) + "\n");
    for (const UnitKind& kind : AllUnitKinds()) {
        SCOPED_TRACE(kind.className);
        auto& object = platform::GameObject::Create("Placed");
        // The identity is checked straight after the component is added, before any other call, so
        // it has to come from the class itself and not from initialisation.
        AbstractAd& unit = kind.add(object);
        EXPECT_EQ(unit.mediationNetwork, kind.network);
        EXPECT_EQ(unit.adType, kind.type);
        EXPECT_EQ(unit.adPriority, kind.tier);

        // A scene that changed the key is put right; the id file is read only where the class refreshes.
        unit.mediationNetwork =
            kind.network == MediationNetwork::Admob ? MediationNetwork::AppLovinMax : MediationNetwork::Admob;
        unit.adType = AdType::Other;
        unit.adPriority = AdPriority::None;
        unit.idsPath = idsFile.string();
        unit.UpdateScript();
        EXPECT_EQ(object.name, kind.objectName);
        EXPECT_EQ(unit.mediationNetwork, kind.network);
        EXPECT_EQ(unit.adType, kind.type);
        EXPECT_EQ(unit.adPriority, kind.tier);
        EXPECT_EQ(unit.adIds.size(), kind.refreshesIds ? 2u : 0u);
    }
}

TEST_F(AdUnitsBase, UpdateScriptOnADisabledUnitChangesNothing) {
    const auto idsFile = dir / "ids.txt";
    platform::ScratchFolder::WriteFile(idsFile, adtest::MaxId('x', 1) + "\n");
    for (const UnitKind& kind : AllUnitKinds()) {
        SCOPED_TRACE(kind.className);
        auto& object = platform::GameObject::Create("Placed");
        AbstractAd& unit = kind.add(object);
        // With the unit disabled, the wrong type set next must survive UpdateScript. That, the
        // unchanged object name and the empty list together show that the call stops before its
        // first effect.
        unit.enableThisAd = false;
        unit.adType = AdType::Other;
        unit.idsPath = idsFile.string();
        unit.UpdateScript();
        EXPECT_EQ(object.name, "Placed");
        EXPECT_EQ(unit.adType, AdType::Other);
        EXPECT_TRUE(unit.adIds.empty());
    }
}

// An empty list and a disabled unit end in the same way: isInit stays false and the class writes
// its one line for both. Whether that line is an error or plain information depends on the class.
TEST_F(AdUnitsBase, EmptyListOrDisabledUnitStaysUninitialisedWithItsLine) {
    for (const UnitKind& kind : AllUnitKinds()) {
        for (bool disabled : {false, true}) {
            SCOPED_TRACE(std::string(kind.className) + (disabled ? " disabled" : " empty"));
            platform::Debug::ClearCaptured();
            auto& object = platform::GameObject::Create("Placed");
            AbstractAd& unit = kind.add(object);
            unit.debugAd = false;  // written whatever the switch says
            // The disabled variant gets a usable id, so the switch is the one reason left for the
            // refusal; the empty variant stays enabled for the same reason.
            if (disabled) {
                unit.adIds = {adtest::IdFor(kind, 1)};
                unit.enableThisAd = false;
            }
            unit.InitializeAd();
            EXPECT_FALSE(unit.isInit);
            EXPECT_TRUE(
                LoggedAs(kind.emptyListIsError ? LogLevel::Error : LogLevel::Info, kind.emptyListLine))
                << "lines: " << ::testing::PrintToString(Lines());

            unit.debugAd = true;
            unit.LoadAd();
            EXPECT_TRUE(Logged(Prefix(kind) + " Load Called But This Ad Is Not Initialized."));
            EXPECT_TRUE(LoadedIds().empty());
        }
    }
}

// isInit goes one way. Clearing the list and initialising again leaves it true, so code that loads
// must not take isInit as proof that the list still holds an id.
TEST_F(AdUnitsBase, InitialisationNeedsIdsAndIsNeverUndone) {
    for (const UnitKind& kind : AllUnitKinds()) {
        SCOPED_TRACE(kind.className);
        AbstractAd& unit = kind.add(platform::GameObject::Create("Placed"));
        unit.adIds = {adtest::IdFor(kind, 1)};
        unit.InitializeAd();
        EXPECT_TRUE(unit.isInit);
        unit.adIds.clear();
        unit.InitializeAd();
        EXPECT_TRUE(unit.isInit);
    }
}

// The guards stop at the first that fails, in the order remote switch, initialised, reachability,
// ads removed. Each case sets the conditions and names the line that must come out alone.
TEST_F(AdUnitsBase, LoadGuardsRefuseInOrderAndChangeNothing) {
    // All four keys are off for the whole test, so a unit that reads one of them stops at the
    // first guard in each case. The later guards are therefore exercised by the units without a
    // remote switch.
    ActivateRemote(R"({"Use_AppOpen_MultiAdUnit": false, "Use_Interstital_MultiAdUnit": false,
                       "Use_Interstitial_MultiAdUnit": false, "Use_Rewarded_MultiAdUnit": false})");
    // Each row lets one more guard pass. For a unit without a remote switch the rows give in turn
    // the line for not initialised, for no internet, and for ads removed where the class checks
    // that on load.
    struct Case {
        const char* what;
        bool initialised;
        bool online;
        bool adsRemoved;
    } cases[] = {
        {"everything fails", false, false, true},
        {"offline and ads removed", true, false, true},
        {"only ads removed", true, true, true},
    };
    for (const UnitKind& kind : AllUnitKinds()) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(kind.className) + ": " + c.what);
            // Cleared for each case, because the check further down that the other lines are
            // absent would otherwise find those of an earlier case.
            platform::Debug::ClearCaptured();
            AbstractAd& unit = kind.add(platform::GameObject::Create("Placed"));
            unit.debugAd = true;
            unit.adIds = {adtest::IdFor(kind, 1), adtest::IdFor(kind, 2)};
            if (c.initialised) unit.InitializeAd();
            // Priority 1 and a running cycle differ from a fresh unit's state, so a refused load
            // that reset either of them would be noticed.
            unit.Priority = 1;
            unit.SetLoadingCycleRunning(true);
            SetOnline(c.online);
            SetAdsRemoved(c.adsRemoved);
            const auto loadsBefore = LoadedIds().size();

            unit.LoadAd();

            std::string expected;
            // This line names the type before the network, the reverse of Prefix, so it is put
            // together separately.
            const std::string remoteLine = Name(kind.type) + " " + Name(kind.network) + " " +
                                           Name(kind.tier) + " Can Not Load Due to Remote Config.";
            // The branches follow the order of the guards in LoadAd. With everything failing, the
            // first match wins, just as the unit should stop at its first failing guard; a change
            // of order there has to be repeated here.
            if (*kind.remoteSwitch)
                expected = remoteLine;
            else if (!c.initialised)
                expected = Prefix(kind) + " Load Called But This Ad Is Not Initialized.";
            else if (!c.online)
                expected = Prefix(kind) + " Load Called But Internet Not Available";
            else if (kind.loadChecksAdsRemoved)
                expected = Prefix(kind) + " Load Called But Ads Removed.";

            // Reached only in the last row, by a class that has no remote switch and does not
            // check the flag on load. Its request goes out, so the recorded loads grow by exactly
            // one.
            if (expected.empty()) {
                EXPECT_EQ(LoadedIds().size(), loadsBefore + 1) << "this unit does not check the flag on load";
            } else {
                EXPECT_EQ(LoadedIds().size(), loadsBefore);
                EXPECT_TRUE(Logged(expected)) << "lines: " << ::testing::PrintToString(Lines());
                // The reason must come alone: the other guard lines may not appear. For a unit
                // stopped by its remote switch, all three of them are ruled out.
                for (const char* other :
                     {" Load Called But This Ad Is Not Initialized.",
                      " Load Called But Internet Not Available", " Load Called But Ads Removed."})
                    if (expected != Prefix(kind) + other) {
                        EXPECT_FALSE(Logged(Prefix(kind) + other));
                    }
                EXPECT_EQ(unit.Priority, 1);
                // A refused direct call leaves the cycle flag as it was. A refused scheduled retry
                // clears it, as RefusedRetryEndsTheCycleSoAManagerCanStartAgain shows, so the two
                // ways into a load must stay distinguishable.
                EXPECT_TRUE(unit.LoadingCycleRunning());
                EXPECT_FALSE(unit.AdReady());
                EXPECT_FALSE(unit.IsInvoking("LoadAd"));
            }
            // Connection and ads-removed state are shared by the whole world, so they are put back
            // before the next unit is added and initialised.
            SetOnline(true);
            SetAdsRemoved(false);
        }
    }
}

// Each remote key stops exactly the units that read it; the two interstitial keys are different keys.
TEST_F(AdUnitsBase, EachRemoteSwitchStopsOnlyItsOwnUnits) {
    // The second and third keys differ by a single letter and both are in use. Making their
    // spelling equal would tie units to a switch that is not theirs.
    const char* keys[] = {"Use_AppOpen_MultiAdUnit", "Use_Interstital_MultiAdUnit",
                          "Use_Interstitial_MultiAdUnit", "Use_Rewarded_MultiAdUnit"};
    int pass = 0;
    for (const char* key : keys) {
        SCOPED_TRACE(key);
        ++pass;  // fresh ids: the MAX SDK answers a repeated load of a loaded id without a new request
        // Names one key and leaves the others out, so a missing key has to count as allowed. An
        // activation must also replace the one before it, or the units stopped in the previous
        // pass would still be stopped.
        ActivateRemote(std::string("{\"") + key + "\": false}");
        for (const UnitKind& kind : AllUnitKinds()) {
            SCOPED_TRACE(kind.className);
            AbstractAd& unit = kind.add(platform::GameObject::Create("Placed"));
            unit.adIds = {adtest::IdFor(kind, pass)};
            unit.InitializeAd();
            const auto before = LoadedIds().size();
            unit.LoadAd();
            // The string_view makes this a comparison of text, not of pointers. A unit without a
            // switch matches none of the keys, so it is expected to load in all four passes.
            const bool stopped = std::string_view(kind.remoteSwitch) == key;
            EXPECT_EQ(LoadedIds().size(), before + (stopped ? 0 : 1));
        }
    }
}

TEST_F(AdUnitsBase, RefusedRetryEndsTheCycleSoAManagerCanStartAgain) {
    // Both units are mid-cycle when the connection goes; the scheduled retry is refused.
    auto& admob = AddReady<AdMobInterstitialLo>({adtest::AdMobId(1), adtest::AdMobId(2)});
    auto& max = AddReady<MaxInterstitialLo>({adtest::MaxId('i', 1), adtest::MaxId('i', 2)});
    Fill(admob.adIds[0], false);
    Fill(max.adIds[0], false);
    admob.LoadAd();
    max.LoadAd();
    Deliver();
    ASSERT_TRUE(admob.LoadingCycleRunning());
    ASSERT_TRUE(max.LoadingCycleRunning());
    // The connection goes after the first failure has scheduled a retry but before that retry
    // runs, so it is the scheduled LoadAd that meets the reachability guard.
    SetOnline(false);
    Run(0.3f);
    EXPECT_FALSE(admob.LoadingCycleRunning());
    EXPECT_FALSE(max.LoadingCycleRunning());
    // The flag is cleared but the position is not: Priority stays 1, so a later LoadAd carries on
    // with the second id and does not repeat the one that just failed.
    EXPECT_EQ(admob.Priority, 1);
    EXPECT_EQ(max.Priority, 1);
}

TEST_F(AdUnitsBase, AssignIdsKeepsOnlyIdFormsInFileOrder) {
    const std::string admob = adtest::AdMobId(5);
    const std::string maxId = adtest::MaxId('b', 3);
    // Same length as an AdMob id but without its form, so a check of length alone would wrongly
    // let it in.
    const std::string notAdMob38(38, 'x');
    platform::ScratchFolder::WriteFile(dir / "ids.txt", admob + "\n" + maxId + "\n\n   \n" +
                                                            "twenty-characters-ab\n" + notAdMob38 + "\n  " +
                                                            maxId + "\t\r\n");
    // The list starts with an entry that must vanish: when the file can be read, its ids replace
    // the list and are not appended to it.
    auto& unit = Add<MaxBanner>({"stale-entry"});
    unit.idsPath = (dir / "ids.txt").string();
    unit.debugAd = false;
    unit.AssignIds();
    // Of the seven lines, the empty one, the blank one and the two of the wrong form are dropped.
    // The last is accepted after trimming and repeats an id, and duplicates are kept. The AdMob id
    // stays although this is a MAX unit, as the network is not compared.
    EXPECT_EQ(unit.adIds, (std::vector<std::string>{admob, maxId, maxId}));
    EXPECT_TRUE(Logged("Banner ID Added To List : " + admob));
    // The line is written as read, before trimming.
    EXPECT_TRUE(Logged("Banner ID Added To List :   " + maxId + "\t\r"));
    // The id is in the list twice, but this exact text is written once: the second line carries
    // its spaces, tab and carriage return and so does not match.
    EXPECT_EQ(Count("Banner ID Added To List : " + maxId), 1);
}

// A file that cannot be read is no reason to empty the list: the ids already there survive, and
// the last line written is a warning.
TEST_F(AdUnitsBase, AssignIdsFromAMissingFileKeepsTheList) {
    auto& unit = Add<MaxBanner>({adtest::MaxId('b', 1)});
    unit.idsPath = (dir / "absent.txt").string();
    unit.AssignIds();
    EXPECT_EQ(unit.adIds.size(), 1u);
    EXPECT_EQ(platform::Debug::Captured().back().level, LogLevel::Warning);
}

TEST_F(AdUnitsBase, IdListRefreshRunsOnlyForAnEnabledUnitWithAPathAndNoIds) {
    platform::ScratchFolder::WriteFile(dir / "ids.txt", adtest::MaxId('r', 1) + "\n");
    // The first row meets all three conditions and the others break one each: disabled, no path,
    // ids already present.
    struct Case {
        bool enabled;
        bool withPath;
        bool alreadyHasIds;
        std::size_t expectedIds;
    } cases[] = {
        {true, true, false, 1},
        {false, true, false, 0},
        {true, false, false, 0},
        {true, true, true, 1},
    };
    for (const Case& c : cases) {
        // Both branches name the vector type because the conditional operator does not accept bare
        // braced lists.
        auto& unit = Add<MaxRewardedLo>(c.alreadyHasIds ? std::vector<std::string>{"kept"}
                                                        : std::vector<std::string>{});
        unit.enableThisAd = c.enabled;
        if (c.withPath) unit.idsPath = (dir / "ids.txt").string();
        unit.RefreshIdList();
        EXPECT_EQ(unit.adIds.size(), c.expectedIds);
        if (c.alreadyHasIds) {
            // One id is expected both after a refresh and when the list was left alone, so the
            // size says nothing here; the content shows that the file was not read.
            EXPECT_EQ(unit.adIds[0], "kept");
        }
    }
}

}  // namespace
