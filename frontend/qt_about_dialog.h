#pragma once
// The modal About dialog: the program icon, the version line, where to report faults and
// where the latest version is published, separated by rules, and an OK button. The layout
// gives every line the room it needs; OK, Enter, Esc and the title bar's close button
// close it.
#include <QDialog>
#include <QString>

struct AboutTexts {
    QString version, report, web;
};

class QtAboutDialog final : public QDialog {
    Q_OBJECT
public:
    QtAboutDialog(const AboutTexts& texts, QWidget* parent);
};
