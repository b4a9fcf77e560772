/*
 * Checks the process-wide state behind Application: network reachability, opening links, the sleep
 * timeout, focus and quitting. Since that state outlives a single test, the main fixture resets it
 * before and after each one and captures the log so that warnings can be checked. Reachability is
 * tested first on hand-built interface lists and then against the machine's own. Link tests first
 * swap in a fake opener, then run the default launcher under a changed PATH. Focus tests call
 * NotifyFocus directly, except the last, which goes through a TestWorld to see behaviours and
 * listeners in one sequence.
 */
#include "platform/core/Application.h"

#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <net/if.h>
#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "platform/core/GameObject.h"
#include "platform/core/detail/NetworkInterfaces.h"
#include "platform/testing/TestWorld.h"

using platform::Application;
using platform::NetworkReachability;
using platform::SleepTimeout;
using platform::detail::InterfaceAddress;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// Swaps spdlog's default logger for one that writes to memory, and puts the old one back
// afterwards, so tests can read what Application logged.
class ApplicationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Application::ResetForTests();
        auto logger = std::make_shared<spdlog::logger>("capture", log_);
        // Level and message only, with no timestamp, so a line starts with "warning " followed by
        // the text the tests look for.
        logger->set_pattern("%l %v");
        spdlog::set_default_logger(logger);
    }
    void TearDown() override {
        // Also drops focus listeners, whose lambdas hold references to locals of the test body
        // that has just ended.
        Application::ResetForTests();
        spdlog::set_default_logger(previousLogger_);
    }
    // Returns an empty string when nothing was logged, so a missing warning fails the match
    // instead of reading past the list.
    std::string LastLine() const {
        const auto lines = log_->last_formatted(1);
        return lines.empty() ? std::string() : lines.back();
    }
    std::string Logged() const {
        std::string all;
        for (const auto& line : log_->last_formatted()) all += line;
        return all;
    }

    // The buffer keeps the newest 64 messages and discards older ones. That leaves room for the
    // longest table here, whose 17 refused links each log a warning.
    std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> log_ =
        std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(64);
    // Taken while the fixture is constructed, before SetUp replaces the default logger.
    std::shared_ptr<spdlog::logger> previousLogger_ = spdlog::default_logger();
};

// ---- reachability -------------------------------------------------------------------------------

InterfaceAddress iface(const char* name, const char* address, unsigned flags = IFF_UP | IFF_RUNNING) {
    InterfaceAddress a;
    a.name = name;
    a.flags = flags;
    // A null address makes a link-level entry, as for an interface that has no IP address yet.
    // Otherwise a colon marks the text as IPv6.
    if (!address) {
        a.family = AF_PACKET;
    } else if (std::string_view(address).find(':') != std::string_view::npos) {
        a.family = AF_INET6;
        inet_pton(AF_INET6, address, a.bytes.data());
    } else {
        a.family = AF_INET;
        // inet_pton stores network byte order, so the first number of the address lands in
        // bytes[0].
        inet_pton(AF_INET, address, a.bytes.data());
    }
    return a;
}

TEST(Reachability, InterfacesMapToTheReadingAGameExpects) {
    const unsigned upRunning = IFF_UP | IFF_RUNNING;
    // To count, an interface must be up and running, must not be loopback, and needs an address
    // that is neither link-local nor unspecified. Among those that count, the name tells cellular
    // from local: wwan0, rmnet_data0, ppp0 and wwp0s20f0u6 read as carrier data. A usable local
    // interface wins over a cellular one, as with wwan0 and wlan0 together.
    struct Case {
        const char* name;
        std::vector<InterfaceAddress> interfaces;
        NetworkReachability expected;
    } const cases[] = {
        {"nothing", {}, NetworkReachability::NotReachable},
        {"loopback only",
         {iface("lo", "127.0.0.1", upRunning | IFF_LOOPBACK), iface("lo", "::1", upRunning | IFF_LOOPBACK)},
         NetworkReachability::NotReachable},
        {"wired", {iface("eth0", "192.168.1.20")}, NetworkReachability::ReachableViaLocalAreaNetwork},
        {"wireless ipv6", {iface("wlan0", "2001:db8::5")}, NetworkReachability::ReachableViaLocalAreaNetwork},
        {"cable unplugged", {iface("eth0", "192.168.1.20", IFF_UP)}, NetworkReachability::NotReachable},
        {"interface down", {iface("eth0", "192.168.1.20", IFF_RUNNING)}, NetworkReachability::NotReachable},
        {"no address yet", {iface("eth0", nullptr)}, NetworkReachability::NotReachable},
        {"link-local only",
         {iface("eth0", "169.254.3.4"), iface("eth0", "fe80::1"), iface("wlan0", "0.0.0.0")},
         NetworkReachability::NotReachable},
        {"mobile modem", {iface("wwan0", "10.64.1.2")}, NetworkReachability::ReachableViaCarrierDataNetwork},
        {"android radio",
         {iface("rmnet_data0", "10.64.1.2")},
         NetworkReachability::ReachableViaCarrierDataNetwork},
        {"dial-up", {iface("ppp0", "10.64.1.2")}, NetworkReachability::ReachableViaCarrierDataNetwork},
        {"usb modem",
         {iface("wwp0s20f0u6", "2001:db8::9")},
         NetworkReachability::ReachableViaCarrierDataNetwork},
        {"wifi wins over cellular",
         {iface("wwan0", "10.64.1.2"), iface("wlan0", "192.168.1.20")},
         NetworkReachability::ReachableViaLocalAreaNetwork},
        {"cellular down, wifi unplugged",
         {iface("wwan0", "10.64.1.2", IFF_UP), iface("wlan0", "192.168.1.20", IFF_UP)},
         NetworkReachability::NotReachable},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::detail::ClassifyReachability(c.interfaces), c.expected) << c.name;
}

// Loopback is the one interface whose address can be predicted on any machine, so it stands in for
// checking the real reader.
TEST(Reachability, TheMachinesLoopbackIsReadWithItsFlagsAndAddress) {
    const auto addresses = platform::detail::ReadInterfaceAddresses();
    const auto lo = std::find_if(addresses.begin(), addresses.end(), [](const InterfaceAddress& a) {
        return (a.flags & IFF_LOOPBACK) && a.family == AF_INET;
    });
    // Has to end the test here, because the lines below dereference lo.
    ASSERT_NE(lo, addresses.end()) << "no IPv4 loopback interface on this machine";
    EXPECT_EQ(lo->bytes[0], 127);
    EXPECT_NE(lo->flags & IFF_UP, 0u);
}

TEST_F(ApplicationTest, AnOverrideWinsUntilCleared) {
    // The expected value is read from the host, since it differs between machines, and is used to
    // show that the real reading returns once the override is gone.
    const auto machine = platform::detail::ClassifyReachability(platform::detail::ReadInterfaceAddresses());
    for (auto r : {NetworkReachability::NotReachable, NetworkReachability::ReachableViaCarrierDataNetwork,
                   NetworkReachability::ReachableViaLocalAreaNetwork}) {
        Application::SetReachabilityOverride(r);
        EXPECT_EQ(Application::internetReachability(), r);
    }
    Application::SetReachabilityOverride(std::nullopt);
    EXPECT_EQ(Application::internetReachability(), machine);

    Application::SetReachabilityOverride(NetworkReachability::NotReachable);
    // A reset must drop the override too, not only an explicit nullopt.
    Application::ResetForTests();
    EXPECT_EQ(Application::internetReachability(), machine);
}

// ---- links --------------------------------------------------------------------------------------

TEST_F(ApplicationTest, HttpLinksGoToXdgOpenAsOneArgument) {
    std::vector<std::vector<std::string>> launched;
    // The opener receives a list of arguments, not a command line, so the link can be checked as
    // one separate entry.
    Application::SetUrlOpener([&](const std::vector<std::string>& argv) {
        launched.push_back(argv);
        return true;
    });
    // Links must arrive byte for byte: upper case is kept, and shell characters, user info, a port
    // and a non-ASCII host are all accepted without being rewritten.
    const std::string accepted[] = {
        "https://play.example.com/store/apps/details?id=com.example.game",
        "http://example.com",
        "HTTPS://EXAMPLE.COM/Path#frag",
        "https://user@example.com:8443/a;b?c='d'&e=$(id)`id`",
        "https://例え.jp/",
    };
    for (const auto& url : accepted) {
        // Clearing each time makes the match below demand exactly one launch per link.
        launched.clear();
        EXPECT_TRUE(Application::OpenURL(url)) << url;
        EXPECT_THAT(launched, ElementsAre(ElementsAre("xdg-open", url))) << url;
    }

    // The opener's own failure must reach the caller as false, even for an acceptable link.
    Application::SetUrlOpener([](const std::vector<std::string>&) { return false; });
    EXPECT_FALSE(Application::OpenURL("https://example.com"));
}

TEST_F(ApplicationTest, OtherLinksAreRefusedWithAWarningAndNothingIsRun) {
    int launches = 0;
    // The fake reports success, so a false result below can only come from OpenURL's own checks.
    Application::SetUrlOpener([&](const std::vector<std::string>&) {
        ++launches;
        return true;
    });
    struct Case {
        std::string url;
        const char* reason;
    } const cases[] = {
        {"", "only http:// and https://"},
        {"file:///etc/passwd", "only http:// and https://"},
        {"javascript:alert(1)", "only http:// and https://"},
        {"ftp://example.com", "only http:// and https://"},
        {"httpx://example.com", "only http:// and https://"},
        {"http:/example.com", "only http:// and https://"},
        {" https://example.com", "only http:// and https://"},
        {"--help https://example.com", "only http:// and https://"},
        {"https://example.com/a b", "whitespace or control"},
        {"https://example.com/\t", "whitespace or control"},
        {"https://example.com/\n--new-window", "whitespace or control"},
        {std::string("https://example.com/\0x", 22), "whitespace or control"},
        {"https://example.com/\x7f", "whitespace or control"},
        {"http://", "names no host"},
        {"https:///etc/passwd", "names no host"},
        {"https://user@/x", "names no host"},
        {"https://:443/", "names no host"},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(Application::OpenURL(c.url)) << c.url;
        // Reading only the newest line ties the warning to this link and not to an earlier one.
        EXPECT_THAT(LastLine(), HasSubstr("warning Application.OpenURL: refused \"")) << c.url;
        EXPECT_THAT(LastLine(), HasSubstr(c.reason)) << c.url;
    }
    EXPECT_EQ(launches, 0);
    // A hostile link cannot add lines of its own to the log.
    EXPECT_THAT(Logged(), ::testing::Not(HasSubstr("\n--new-window")));
}

// The real launcher, with a stand-in xdg-open first on PATH that records the arguments it got.
TEST_F(ApplicationTest, TheDefaultLauncherPassesTheLinkWithoutAShell) {
    // The process id keeps test runs going on at the same time out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("wc-open-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto record = dir / "args";
    const auto fake = dir / "xdg-open";
    {
        // The inner block closes the file before it is run; Linux refuses to execute a file that
        // is still open for writing.
        std::ofstream script(fake);
        // The script writes the argument count and then each argument, with a bar after each. It
        // fills a temporary file and renames it, so the wait below never sees a half-written
        // record.
        script << "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > '" << record.string() << ".tmp'\nmv '"
               << record.string() << ".tmp' '" << record.string() << "'\n";
    }
    std::filesystem::permissions(fake, std::filesystem::perms::owner_all);
    const char* oldPath = std::getenv("PATH");
    // Copied because setenv may invalidate the pointer that getenv returned.
    const std::string savedPath = oldPath ? oldPath : "";
    ::setenv("PATH", (dir.string() + ":" + savedPath).c_str(), 1);

    // A shell would expand, split or unquote parts of this link, so any pass through one would
    // show in the record.
    const std::string url = "https://example.com/?q=$(touch%20pwned);id`id`'\"";
    const bool started = Application::OpenURL(url);
    ::setenv("PATH", savedPath.c_str(), 1);
    // Checked only after PATH is restored, since a failed ASSERT leaves the test at once.
    ASSERT_TRUE(started);

    // Bounded wait for the stand-in to finish; nothing here is timed.
    for (int i = 0; i < 1000 && !std::filesystem::exists(record); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // If the wait of about 10 s ran out, the file does not open, got stays empty and the
    // comparison fails.
    std::ifstream in(record);
    const std::string got((std::istreambuf_iterator<char>(in)), {});
    // The leading 1 is the argument count, proving that the link was not split.
    EXPECT_EQ(got, "1|" + url + "|");
    std::filesystem::remove_all(dir);
}

TEST_F(ApplicationTest, AMissingLauncherIsReportedNotThrown) {
    const char* oldPath = std::getenv("PATH");
    const std::string savedPath = oldPath ? oldPath : "";
    ::setenv("PATH", "/nonexistent-wc-path", 1);
    // No xdg-open can be found on this PATH, so the failed start has to come back to the caller as
    // false plus a warning.
    const bool started = Application::OpenURL("https://example.com");
    ::setenv("PATH", savedPath.c_str(), 1);
    EXPECT_FALSE(started);
    EXPECT_THAT(Logged(), HasSubstr("warning Application.OpenURL: could not start xdg-open"));
}

// ---- sleep, focus, quit -------------------------------------------------------------------------

TEST_F(ApplicationTest, SleepTimeoutTakesTheConstantsOrSecondsAndIgnoresNonsense) {
    EXPECT_EQ(Application::sleepTimeout(), SleepTimeout::SystemSetting);
    // Moving off the default first lets the checks below tell an ignored value from one that
    // resets the setting.
    Application::SetSleepTimeout(SleepTimeout::NeverSleep);
    EXPECT_EQ(Application::sleepTimeout(), -1);
    // Zero and negative numbers other than the two constants, -1 and -2, leave the current setting
    // alone; positive values are seconds.
    Application::SetSleepTimeout(0);
    Application::SetSleepTimeout(-7);
    EXPECT_EQ(Application::sleepTimeout(), SleepTimeout::NeverSleep);
    EXPECT_THAT(Logged(), HasSubstr("warning Application.SetSleepTimeout: ignoring -7"));
    Application::SetSleepTimeout(30);
    EXPECT_EQ(Application::sleepTimeout(), 30);
    Application::SetSleepTimeout(SleepTimeout::SystemSetting);
    EXPECT_EQ(Application::sleepTimeout(), -2);
}

TEST_F(ApplicationTest, FocusListenersHearRealChangesInOrder) {
    EXPECT_TRUE(Application::isFocused());
    std::vector<std::string> heard;
    const int a = Application::AddFocusListener(
        platform::Unowned([&](bool f) { heard.push_back(std::string("a:") + (f ? "1" : "0")); }));
    Application::AddFocusListener(
        platform::Unowned([&](bool f) { heard.push_back(std::string("b:") + (f ? "1" : "0")); }));

    // Focus starts as true, so this report changes nothing and must not reach the listeners.
    Application::NotifyFocus(true);  // no change
    Application::NotifyFocus(false);
    Application::NotifyFocus(false);  // repeated report
    EXPECT_FALSE(Application::isFocused());
    Application::RemoveFocusListener(a);
    Application::RemoveFocusListener(a);  // twice is harmless
    Application::NotifyFocus(true);
    // Both heard the loss once, despite the repeated report; only b was still registered for the
    // gain.
    EXPECT_THAT(heard, ElementsAre("a:0", "b:0", "b:1"));
}

TEST_F(ApplicationTest, ListenersMayChangeTheListDuringACall) {
    std::vector<std::string> heard;
    // Both ids are declared ahead of the lambda because it captures them by reference and reads
    // them when called, after the registrations have filled them in.
    int second = 0;
    int self = 0;
    self = Application::AddFocusListener(platform::Unowned([&](bool) {
        heard.push_back("first");
        Application::RemoveFocusListener(self);  // itself: must finish safely
        Application::RemoveFocusListener(second);
        Application::AddFocusListener(platform::Unowned([&](bool) { heard.push_back("added"); }));
    }));
    second = Application::AddFocusListener(platform::Unowned([&](bool) { heard.push_back("second"); }));
    Application::NotifyFocus(false);
    // A listener removed before its turn is skipped, and one added during a round waits for the
    // next, so neither "second" nor "added" appears yet.
    EXPECT_THAT(heard, ElementsAre("first"));
    Application::NotifyFocus(true);
    EXPECT_THAT(heard, ElementsAre("first", "added"));
}

TEST_F(ApplicationTest, AFocusChangeReportedFromAListenerIsTheLastOneHeard) {
    std::vector<std::string> heard;
    Application::AddFocusListener(platform::Unowned([&](bool f) {
        heard.push_back(std::string("a:") + (f ? "1" : "0"));
        // This starts a full round from inside the first one: a and b both hear true, then the
        // outer round resumes and must stop before telling b false. The condition keeps the nested
        // call from recursing again.
        if (!f) Application::NotifyFocus(true);
    }));
    Application::AddFocusListener(
        platform::Unowned([&](bool f) { heard.push_back(std::string("b:") + (f ? "1" : "0")); }));
    Application::NotifyFocus(false);
    // b never hears the stale "lost" after "gained".
    EXPECT_THAT(heard, ElementsAre("a:0", "a:1", "b:1"));
    EXPECT_TRUE(Application::isFocused());
}

TEST_F(ApplicationTest, QuitSetsTheFlagAndResetClearsEverything) {
    int calls = 0;
    Application::AddFocusListener(platform::Unowned([&](bool) { ++calls; }));
    Application::SetSleepTimeout(SleepTimeout::NeverSleep);
    Application::NotifyFocus(false);
    Application::Quit();
    EXPECT_TRUE(Application::quitRequested());

    Application::ResetForTests();
    EXPECT_FALSE(Application::quitRequested());
    EXPECT_TRUE(Application::isFocused());
    EXPECT_EQ(Application::sleepTimeout(), SleepTimeout::SystemSetting);
    // After the reset the state is focused again, so this is a real change that a surviving
    // listener would hear. The count staying at 1 shows that the list was emptied.
    Application::NotifyFocus(false);
    EXPECT_EQ(calls, 1);
}

}  // namespace

namespace {
// Each instance appends to a list shared through heard, which must be set before the first focus
// change because the callbacks dereference it unchecked. Separate words for the two callbacks make
// their order visible.
class FocusRecorder : public platform::Behaviour {
  public:
    std::vector<std::string>* heard = nullptr;
    std::string id;
    void OnApplicationFocus(bool focused) override { heard->push_back(id + (focused ? ".focus" : ".blur")); }
    void OnApplicationPause(bool paused) override { heard->push_back(id + (paused ? ".pause" : ".resume")); }
};
}  // namespace

TEST(ApplicationFocusTest, BehavioursHearFocusChangesBeforeListenersAndOnlyWhileEnabled) {
    platform::TestWorld world;
    std::vector<std::string> heard;
    // Returns the recorder so that a caller can disable it, or its object, in the same statement.
    auto add = [&](const char* id) -> FocusRecorder& {
        auto& r = platform::GameObject::Create(id).AddComponent<FocusRecorder>();
        r.heard = &heard;
        r.id = id;
        return r;
    };
    add("a");
    // A disabled component and an inactive object are separate ways of being off, and both
    // recorders must stay silent throughout.
    add("off").SetEnabled(false);
    add("hidden").gameObject().SetActive(false);
    Application::AddFocusListener(
        platform::Unowned([&](bool f) { heard.push_back(f ? "listener.on" : "listener.off"); }));
    world.SetFocus(false);
    world.SetFocus(false);  // no change, nothing heard
    // On loss and on gain alike, the focus callback comes before the pause callback, and listeners
    // come last.
    world.SetFocus(true);
    EXPECT_THAT(heard,
                ElementsAre("a.blur", "a.pause", "listener.off", "a.focus", "a.resume", "listener.on"));
}
