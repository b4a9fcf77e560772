/*
 * Checks which folder DataDir::Resolve picks from its override argument, XDG_DATA_HOME and HOME,
 * that the folder exists afterwards, and that a failure gives nullopt and a log line. The first
 * test walks a table of cases and changes the process environment around each call; the second
 * puts a plain file where a folder is needed. Both build their paths inside a scratch folder.
 */
#include "platform/prefs/DataDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/prefs/PrefsTestSupport.h"

using platform::DataDir;

namespace {

// Sets or unsets an environment variable for the test and puts the old value back afterwards.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied, because the pointer from getenv may no longer be valid once
        // setenv or unsetenv has run.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv() {
        // An empty optional means the variable was unset, which is kept apart from a variable set
        // to the empty string.
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    // Only the pointer is kept, so the name must outlive this object; the callers pass string
    // literals.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(DataDir, PicksTheOverrideThenXdgDataHomeThenHomeAndCreatesTheFolder) {
    platform::ScratchFolder scratch;
    const std::string home = (scratch / "home").string();
    const std::string xdg = (scratch / "xdg").string();
    struct Case {
        const char* name;
        std::string override;
        const char* xdgDataHome;
        std::filesystem::path expected;
    } const cases[] = {
        {"override wins", (scratch / "explicit" / "deep").string(), xdg.c_str(),
         scratch / "explicit" / "deep"},
        {"xdg data home", "", xdg.c_str(), scratch / "xdg" / "wobblecrest"},
        {"no xdg", "", nullptr, scratch / "home" / ".local" / "share" / "wobblecrest"},
        {"empty xdg", "", "", scratch / "home" / ".local" / "share" / "wobblecrest"},
        {"relative xdg is ignored", "", "relative/data",
         scratch / "home" / ".local" / "share" / "wobblecrest"},
    };
    ScopedEnv homeEnv("HOME", home.c_str());
    for (const auto& c : cases) {
        // Lives for one pass of the loop, so each case starts from the restored environment; a
        // null value unsets the variable.
        ScopedEnv xdgEnv("XDG_DATA_HOME", c.xdgDataHome);
        const auto dir = DataDir::Resolve(c.override);
        ASSERT_TRUE(dir.has_value()) << c.name;
        EXPECT_EQ(*dir, c.expected) << c.name;
        EXPECT_TRUE(std::filesystem::is_directory(c.expected)) << c.name;
    }
}

TEST(DataDir, AFolderThatCannotBeCreatedIsReportedNotReturned) {
    platform::ScratchFolder scratch;
    platform::ScratchFolder::WriteFile(scratch / "file", "a file, not a folder");
    prefs_test::LogCapture log;
    EXPECT_EQ(DataDir::Resolve(scratch / "file" / "data"), std::nullopt);
    EXPECT_EQ(DataDir::Resolve(scratch / "file"), std::nullopt);
    EXPECT_THAT(log.All(),
                ::testing::HasSubstr("error data dir: cannot create " + (scratch / "file").string()));
}

}  // namespace
