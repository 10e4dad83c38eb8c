// The first start in the real window: no records file is a normal first start without a
// box; a records file that is there but cannot be read gets its box, over the game window
// once that is on the screen.
#include "tests/qt/game_fixture.h"

class FirstStart : public GameFixture {
protected:
    bool unreadable = false;           // plant a directory where the records file belongs
    QStringList boxTexts;              // the boxes that were shown, in order
    std::vector<bool> windowShownAtBox;

    void beforeStart() override {
        const auto records = root / "data" / "gyrel.scores";
        std::filesystem::remove(records);
        if (unreadable) std::filesystem::create_directory(records);
        // Notes and closes every modal box as soon as it is open.
        auto* watcher = new QTimer(&gameTestApplication());
        connect(watcher);
        watcher->start(10);
        watcher_ = watcher;
    }
    void TearDown() override {
        delete watcher_;
        GameFixture::TearDown();
    }

private:
    void connect(QTimer* watcher) {
        QObject::connect(watcher, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            boxTexts << box->text();
            windowShownAtBox.push_back(game && game->window().isVisible());
            box->accept();
        });
    }
    QTimer* watcher_ = nullptr;
};

class MissingRecords : public FirstStart {};
class UnreadableRecords : public FirstStart {
protected:
    void SetUp() override {
        unreadable = true;
        FirstStart::SetUp();
    }
};

TEST_F(MissingRecords, NoBox) {
    QTest::qWait(300);
    EXPECT_TRUE(boxTexts.isEmpty()) << boxTexts.join(" | ").toStdString();
    EXPECT_EQ(title(), "wgyrel2d: (0/practice) - Welcome");
}

TEST_F(UnreadableRecords, OneBoxOverTheShownWindow) {
    ASSERT_TRUE(QTest::qWaitFor([&] { return !boxTexts.isEmpty(); }, 3000));
    QTest::qWait(300);
    ASSERT_EQ(boxTexts.size(), 1);
    EXPECT_TRUE(boxTexts[0].startsWith("Cannot read ")) << boxTexts[0].toStdString();
    EXPECT_TRUE(windowShownAtBox[0]);
}
