/*
 * Shows the state of a search in a non-modal window and turns its buttons into command messages
 * sent through post_. showView refreshes the text and opens the window if needed. Both ways out
 * hide the window first and then post, while hideQuietly lets the owner close it with no message.
 */
#include "frontend/qt_search_progress.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "shell/play/commands.h"

QtSearchProgress::QtSearchProgress(QWidget* parent, Post post) : QDialog(parent), post_(std::move(post)) {
    setWindowTitle(tr("Shortest solution"));
    setModal(false);
    auto* layout = new QVBoxLayout(this);
    text_ = new QLabel(this);
    text_->setMinimumWidth(360);
    layout->addWidget(text_);
    auto* buttons = new QDialogButtonBox(this);
    playBest_ = buttons->addButton(tr("&Play the best found"), QDialogButtonBox::AcceptRole);
    QPushButton* cancel = buttons->addButton(QDialogButtonBox::Cancel);
    layout->addWidget(buttons);
    connect(playBest_, &QPushButton::clicked, this, [this] {
        hideQuietly();
        post_(commandMessage(commandNumber(Command::PlayBestFound)));
    });
    // The button shares reject() with Escape and the window's close box, so each of them posts
    // CancelSearch.
    connect(cancel, &QPushButton::clicked, this, &QtSearchProgress::reject);
}

void QtSearchProgress::showView(const SearchProgressView& view) {
    text_->setText(QString::fromStdString(view.text));
    playBest_->setEnabled(view.canPlayBest);
    if (!isVisible()) show();
}

// Goes straight to hide() and not through reject(), which would post a cancel.
void QtSearchProgress::hideQuietly() { QDialog::hide(); }

void QtSearchProgress::reject() {
    hideQuietly();
    post_(commandMessage(commandNumber(Command::CancelSearch)));
}
