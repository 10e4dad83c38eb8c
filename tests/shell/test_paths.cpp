// Where the player's data lives: never in a directory other users share.
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "shell/store/paths.h"

namespace {

// Sets (or, for nothing, unsets) an environment variable for one test and restores it.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) ::setenv(name, value->c_str(), 1);
        else ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_) ::setenv(name_, old_->c_str(), 1);
        else ::unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(DataDirectory, ChosenFromTheEnvironmentThenTheAccount) {
    const passwd* account = ::getpwuid(::getuid());
    ASSERT_NE(account, nullptr);
    const std::string accountHome = account->pw_dir;
    struct Case {
        std::optional<std::string> gyrel, xdg, home;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"/d/g", "/x", "/h", "/d/g"},
        {std::nullopt, "/x", "/h", "/x/gyrel"},
        {std::nullopt, std::nullopt, "/h", "/h/.local/share/gyrel"},
        {"", "", "/h", "/h/.local/share/gyrel"},
        // Without HOME the account's home, never a shared directory such as /tmp.
        {std::nullopt, std::nullopt, std::nullopt,
         accountHome == "/" ? "" : accountHome + "/.local/share/gyrel"},
        {std::nullopt, std::nullopt, "/", ""},
    };
    for (const Case& c : cases) {
        ScopedEnv gyrel("GYREL_DATA_DIR", c.gyrel), xdg("XDG_DATA_HOME", c.xdg), home("HOME", c.home);
        const std::string dir = dataDirectory();
        EXPECT_EQ(dir, c.expected) << c.home.value_or("(no HOME)");
        EXPECT_FALSE(dir.starts_with("/tmp")) << dir;
    }
}

}  // namespace
