#include "frontend/qt_about_dialog.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QPixmap>
#include <QLabel>
#include <QPushButton>

namespace {

// Dialog units: a quarter of the average character width across, an eighth of the
// character height down; the layout below is written in them.
struct DialogUnits {
    double x, y;
    QRect rect(int left, int top, int width, int height) const {
        return QRect(qRound(left * x), qRound(top * y), qRound(width * x), qRound(height * y));
    }
};

QFrame* rule(QWidget* parent, const DialogUnits& du, int left, int top) {
    auto* line = new QFrame(parent);
    line->setGeometry(du.rect(left, top, 148, 1).adjusted(0, 0, 0, 1 - qRound(du.y)));
    line->setStyleSheet("background-color: black;");
    return line;
}

QLabel* label(QWidget* parent, const DialogUnits& du, const QString& text, int left, int top) {
    auto* l = new QLabel(text, parent);
    l->setGeometry(du.rect(left, top, 150, 18));
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return l;
}

}  // namespace

QtAboutDialog::QtAboutDialog(const AboutTexts& texts, QWidget* parent) : QDialog(parent) {
    setWindowTitle("About");
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    const QFontMetrics metrics(font());
    const DialogUnits du{metrics.averageCharWidth() / 4.0, metrics.height() / 8.0};
    setFixedSize(du.rect(0, 0, 190, 100).size());

    auto* icon = new QLabel(this);
    const QRect iconRect = du.rect(5, 7, 20, 20);
    icon->setGeometry(iconRect.x(), iconRect.y(), 32, 32);
    icon->setPixmap(QPixmap(":/wgyrel/wgyrel-32.png"));

    label(this, du, texts.version, 30, 11);
    rule(this, du, 20, 29);
    label(this, du, texts.report, 30, 33);
    rule(this, du, 20, 53);
    label(this, du, texts.web, 30, 58);
    rule(this, du, 20, 79);

    auto* ok = new QPushButton("OK", this);
    ok->setGeometry(du.rect(79, 84, 32, 14));
    ok->setDefault(true);
    ok->setAutoDefault(true);
    ok->setFocus();
    connect(ok, &QPushButton::clicked, this, [this] { done(1); });
}

void QtAboutDialog::closeEvent(QCloseEvent* event) { event->ignore(); }
