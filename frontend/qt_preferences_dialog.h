#pragma once
// The modal Preferences dialog: player name, renderer, 3-D view, face colours (a preset or
// one colour per face through the colour chooser), face letters (mono), orient mode, turn
// delay, sound and the background build of the search tables, with OK and Cancel. It only
// edits values; the shell applies and saves them (shell/preferences.h).
#include <QDialog>
#include <array>

#include "shell/control/preferences.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

class QtPreferencesDialog final : public QDialog {
    Q_OBJECT
public:
    QtPreferencesDialog(const Preferences& prefs, QWidget* parent);

    // The values the dialog shows; a renderer or view it could not show stays as given.
    Preferences preferences() const;
    // Shows `colour` on face `face`'s button and the preset it makes.
    void setFaceColour(int face, Colour colour);

private:
    void choosePreset(int index);
    void chooseFaceColour(int face);

    Preferences given_;
    std::array<Colour, kFaces> colours_{};
    QLineEdit* name_ = nullptr;
    QComboBox* renderer_ = nullptr;
    QComboBox* view_ = nullptr;
    QComboBox* preset_ = nullptr;
    std::array<QPushButton*, kFaces> colourButtons_{};
    QSpinBox* delay_ = nullptr;
    QCheckBox* mono_ = nullptr;
    QCheckBox* orient_ = nullptr;
    QCheckBox* sound_ = nullptr;
    QCheckBox* backgroundTables_ = nullptr;
};

// The shell's PreferencesEditor on Qt: the dialog, modal on `parent`.
class QtPreferencesEditor final : public PreferencesEditor {
public:
    explicit QtPreferencesEditor(QWidget* parent) : parent_(parent) {}
    bool edit(Preferences& prefs) override;

private:
    QWidget* parent_;
};
