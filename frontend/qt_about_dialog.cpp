/*
 * Builds the About dialog once, in its constructor, from the three texts it is given. Everything
 * sits in a two-column grid: the icon on the left, the texts on the right, with rules and the
 * button row spanning both columns. The child widgets belong to the dialog through Qt's parent
 * links, so nothing here deletes them.
 */
#include "frontend/qt_about_dialog.h"

#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

namespace {

// The texts wrap at about this many average characters.
constexpr int kTextCharacters = 44;
constexpr int kIconSize = 32;

QFrame* rule(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    return line;
}

QLabel* label(QWidget* parent, const QString& text, const char* name) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A wrapping label has no firm width of its own, so a minimum is derived from the font: at an
    // average of 7 pixels a character, 44 characters give 308 pixels.
    l->setMinimumWidth(l->fontMetrics().averageCharWidth() * kTextCharacters);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

}  // namespace

QtAboutDialog::QtAboutDialog(const AboutTexts& texts, QWidget* parent) : QDialog(parent) {
    setWindowTitle("About");
    setModal(true);
    auto* grid = new QGridLayout(this);
    grid->setSizeConstraint(QLayout::SetFixedSize);  // every line whole, nothing to stretch

    auto* icon = new QLabel(this);
    icon->setPixmap(QPixmap(":/wgyrel/wgyrel-32.png"));
    icon->setFixedSize(kIconSize, kIconSize);
    grid->addWidget(icon, 0, 0, Qt::AlignTop);
    grid->addWidget(label(this, texts.version, "aboutVersion"), 0, 1);
    grid->addWidget(rule(this), 1, 0, 1, 2);
    grid->addWidget(label(this, texts.report, "aboutReport"), 2, 1);
    grid->addWidget(rule(this), 3, 0, 1, 2);
    grid->addWidget(label(this, texts.web, "aboutWeb"), 4, 1);
    grid->addWidget(rule(this), 5, 0, 1, 2);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, Qt::Horizontal, this);
    buttons->setCenterButtons(true);
    // The button box creates and owns this button; the pointer is only borrowed. As the default
    // button with the focus, it answers Enter straight away.
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    ok->setDefault(true);
    ok->setFocus();
    // OK answers 1, as the game's About box always has.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { done(1); });
    grid->addWidget(buttons, 6, 0, 1, 2);
}
