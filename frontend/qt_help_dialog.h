#pragma once
// A help text in a modal window: the words in a scrollable text view and a Close button.
// The window opens no larger than the available area of the screen it opens on (its
// frame included), so Close is always reachable; Esc and the title bar's close button
// close it too.
#include <QDialog>
#include <QString>

class QTextBrowser;

class QtHelpDialog final : public QDialog {
    Q_OBJECT
public:
    QtHelpDialog(const QString& text, const QString& caption, QWidget* parent);

    // The view that shows the text.
    QTextBrowser& textView() { return *text_; }

private:
    QTextBrowser* text_ = nullptr;
};

// The size a window whose wanted size is `wanted` opens with on a screen whose available
// area is `available`: no larger than the area less `frame` (the window manager's frame).
QSize fittedWindowSize(QSize wanted, QSize available, QSize frame);
