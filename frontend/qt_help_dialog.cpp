#include "frontend/qt_help_dialog.h"

#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QScreen>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

// A comfortable line: about this many average characters across.
constexpr int kLineCharacters = 72;
// About this many lines down before the text scrolls.
constexpr int kVisibleLines = 32;
// Room left for the window manager's frame and title bar.
constexpr QSize kFrameAllowance(16, 48);

}  // namespace

QSize fittedWindowSize(QSize wanted, QSize available, QSize frame) {
    return wanted.boundedTo(available - frame).expandedTo(QSize(1, 1));
}

QtHelpDialog::QtHelpDialog(const QString& text, const QString& caption, QWidget* parent) : QDialog(parent) {
    setWindowTitle(caption);
    setModal(true);
    setSizeGripEnabled(true);
    auto* layout = new QVBoxLayout(this);
    text_ = new QTextBrowser(this);
    text_->setObjectName("helpText");
    text_->setPlainText(text);
    text_->setOpenLinks(false);
    text_->setLineWrapMode(QTextEdit::WidgetWidth);
    layout->addWidget(text_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    const QFontMetrics metrics(text_->font());
    const QSize wanted(metrics.averageCharWidth() * kLineCharacters + 48, metrics.lineSpacing() * kVisibleLines + 64);
    const QScreen* screen = parent ? parent->screen() : this->screen();
    resize(screen ? fittedWindowSize(wanted, screen->availableGeometry().size(), kFrameAllowance) : wanted);
    text_->setFocus();
}
