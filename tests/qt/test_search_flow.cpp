// The fewest-turn solve in the real window: on a deep position the progress window opens
// beside the game, its "Play the best found" plays the quick solution, its Cancel stops the
// search; the hint marks a corner and says how to drag it.
#include <sys/stat.h>
#include <unistd.h>

#include <QPushButton>

#include "search/shortest.h"
#include "shell/search_commands/search_commands.h"
#include "frontend/qt_search_progress.h"
#include "tests/qt/game_fixture.h"
#include "tests/support/watchdog.h"

namespace {

// The proof of this position with the small tables takes minutes, so the progress window
// stays up until a button is pressed. (A position whose proof ends a tenth of a second
// after the best found shows the window only that long, or not at all when the fast
// mode's own share proves it: the test then depends on the machine's speed.)
constexpr std::uint64_t kDeepSeed = 5;

class SearchFlow : public GameFixture {
protected:
    void deepPosition() {
        // Tables in memory only, proofs with the small ones: the test builds no file.
        game->procedure().searchCommands().setSettings({"-", true});
        game->puzzle().game.facets = search::randomReachablePosition(kDeepSeed);
    }
    QtSearchProgress* progressWithBest() {
        QtSearchProgress* progress = nullptr;
        const bool shown = QTest::qWaitFor([&] {
            progress = game->window().searchProgress();
            if (!progress || !progress->isVisible()) return false;
            for (QPushButton* b : progress->findChildren<QPushButton*>())
                if (b->text().contains("best") && b->isEnabled()) return true;
            return false;
        }, 60000);
        EXPECT_TRUE(shown) << title().toStdString();
        return shown ? progress : nullptr;
    }
    QPushButton* button(QtSearchProgress* progress, const QString& part) {
        for (QPushButton* b : progress->findChildren<QPushButton*>())
            if (b->text().contains(part)) return b;
        return nullptr;
    }
};

TEST_F(SearchFlow, PlayTheBestFoundSolvesTheDeepPosition) {
    deepPosition();
    key('f');
    QtSearchProgress* progress = progressWithBest();
    ASSERT_TRUE(progress);
    QPushButton* play = button(progress, "best");
    ASSERT_TRUE(play);
    QTest::mouseClick(play, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return checkSolved(game->puzzle()); }, 20000)) << title().toStdString();
    settle();
    EXPECT_FALSE(progress->isVisible());
    EXPECT_TRUE(title().endsWith(" turns (no record)")) << title().toStdString();
}

TEST_F(SearchFlow, CancelStopsTheSearchAndKeepsThePosition) {
    deepPosition();
    const CubeFacets before = game->puzzle().game.facets;
    key('f');
    QtSearchProgress* progress = progressWithBest();
    ASSERT_TRUE(progress);
    QPushButton* cancel = button(progress, "Cancel");
    ASSERT_TRUE(cancel);
    QTest::mouseClick(cancel, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return title().endsWith(" - Search stopped"); }, 5000)) << title().toStdString();
    EXPECT_FALSE(progress->isVisible());
    EXPECT_EQ(game->puzzle().game.facets, before);
    EXPECT_FALSE(game->procedure().searchCommands().searching());
}

// The player's cache spoiled by another program: a FIFO or a link loop at the corner
// table's name, the other small tables' files damaged. Randomize (which warms the tables
// up) and Hint, twice each, must neither block the window nor end the game.
class HostileCacheFlow : public GameFixture, public ::testing::WithParamInterface<const char*> {
protected:
    std::string savedCacheHome = std::getenv("XDG_CACHE_HOME") ? std::getenv("XDG_CACHE_HOME") : "";
    void beforeStart() override {
        const auto dir = root / "cache" / "gyrel";
        std::filesystem::create_directories(dir);
        ::setenv("XDG_CACHE_HOME", (root / "cache").c_str(), 1);
        for (const char* name : {"pairs", "perm-orbit", "twist-orbit"})
            std::ofstream(dir / (std::string(name) + ".table")) << "damaged";
        const std::string corners = (dir / "corners.table").string();
        if (std::string(GetParam()) == "fifo") ASSERT_EQ(::mkfifo(corners.c_str(), 0600), 0);
        else ASSERT_EQ(::symlink(corners.c_str(), corners.c_str()), 0);
    }
    void TearDown() override {
        GameFixture::TearDown();
        if (savedCacheHome.empty()) ::unsetenv("XDG_CACHE_HOME");
        else ::setenv("XDG_CACHE_HOME", savedCacheHome.c_str(), 1);
    }
};

TEST_P(HostileCacheFlow, RandomizeAndHintKeepTheWindowResponsive) {
    Watchdog watch(std::string("Z, H, Z, H with a ") + GetParam() + " in the cache", std::chrono::seconds(150));
    // The player's cache, and only its small tables: a scramble judged deep would otherwise
    // build the two-phase search's 134 MB table.
    game->procedure().searchCommands().setSettings({"", true});
    for (int i = 0; i < 2; ++i) {
        key('z');
        key('h');
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return title().contains(" to solve"); }, 120000)) << title().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Cache, HostileCacheFlow, ::testing::Values("fifo", "link-loop"));

}  // namespace
