#pragma once
// The window that shows a long search's progress beside the game (not modal): what has
// been ruled out, the best solution found, Cancel and "Play the best found". Its buttons
// become command messages; closing it is Cancel.
#include <QDialog>
#include <functional>

#include "platform/message.h"
#include "platform/window_system.h"

class QLabel;
class QPushButton;

class QtSearchProgress final : public QDialog {
    Q_OBJECT
public:
    using Post = std::function<void(const Message&)>;
    QtSearchProgress(QWidget* parent, Post post);

    // Shows the text and enables the play button when a solution was found.
    void showView(const SearchProgressView& view);
    // Closes the window without posting anything.
    void hideQuietly();

protected:
    void reject() override;

private:
    Post post_;
    QLabel* text_ = nullptr;
    QPushButton* playBest_ = nullptr;
};
