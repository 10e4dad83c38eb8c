#pragma once
// The modal About dialog: the program icon, the version line, where to report faults and
// where the latest version is published, separated by black rules, and an OK button. It
// closes only through OK (or Enter): Esc and the caption's close button do nothing.
#include <QDialog>
#include <QString>

struct AboutTexts {
    QString version, report, web;
};

class QtAboutDialog final : public QDialog {
    Q_OBJECT
public:
    QtAboutDialog(const AboutTexts& texts, QWidget* parent);

    void reject() override {}

protected:
    void closeEvent(QCloseEvent* event) override;
};
