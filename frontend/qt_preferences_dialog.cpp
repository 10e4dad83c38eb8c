/*
 * Builds a modal form from a Preferences value and reads the form back into a new one. The
 * constructor fills the widgets, setFaceColour keeps colours_, the swatches and the preset box in
 * step, and preferences() collects the result. The face colours live in colours_ rather than in a
 * widget, so a colour change has to go through setFaceColour. QtPreferencesEditor::edit runs the
 * dialog and copies the result out on OK.
 */
#include "frontend/qt_preferences_dialog.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "engine/puzzle.h"
#include "shell/store/configuration.h"

namespace {

struct Choice {
    const char* label;
    int value;
};
// A box item holds the renderer's number, as the settings file keeps it.
constexpr std::array<Choice, 3> kRendererChoices{{{"Flat net", rendererNumber(Renderer::FlatNet)},
                                                  {"Isometric views", rendererNumber(Renderer::Isometric)},
                                                  {"3-D model", rendererNumber(Renderer::SolidModel)}}};
// The labels count from 1, the stored values from 0.
constexpr std::array<Choice, 4> kViews{{{"View 1", 0}, {"View 2", 1}, {"View 3", 2}, {"View 4", 3}}};

QColor toQColor(Colour c) { return QColor(redOf(c), greenOf(c), blueOf(c)); }

// Each item carries its value as item data, and chosen() reads that back, so the order and wording
// of the items can change without touching the stored numbers.
template <std::size_t N>
QComboBox* choiceBox(const std::array<Choice, N>& choices, int current, const char* name, QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    for (const Choice& c : choices) box->addItem(c.label, c.value);
    box->setCurrentIndex(box->findData(current));  // -1 (nothing shown) for a value not offered
    return box;
}

// The chosen item's value, or `given` when none is chosen.
int chosen(const QComboBox* box, int given) { return box->currentIndex() < 0 ? given : box->currentData().toInt(); }
// Passes through the renderer's number, so a box with nothing selected gives back `given`.
Renderer chosenRenderer(const QComboBox* box, Renderer given) {
    return rendererFromNumber(chosen(box, rendererNumber(given)));
}

QCheckBox* checkBox(const QString& text, bool on, const char* name, QWidget* parent) {
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(name);
    box->setChecked(on);
    return box;
}

}  // namespace

// colours_ starts as a full copy of the given colours, so the first setFaceColour calls already
// compare a complete set with the presets.
QtPreferencesDialog::QtPreferencesDialog(const Preferences& prefs, QWidget* parent)
    : QDialog(parent), given_(prefs), colours_(prefs.faceColours) {
    setWindowTitle("Preferences");
    setModal(true);
    auto* form = new QFormLayout;

    name_ = new QLineEdit(QString::fromStdString(prefs.userName), this);
    name_->setObjectName("userName");
    name_->setMaxLength(static_cast<int>(kSettingTextMax));
    form->addRow("Player &name:", name_);

    renderer_ = choiceBox(kRendererChoices, rendererNumber(prefs.renderer), "renderer", this);
    form->addRow("&Renderer:", renderer_);
    view_ = choiceBox(kViews, prefs.view, "view", this);
    form->addRow("3-D &view:", view_);
    // The view matters to the 3-D model alone, so its box is greyed out for the other renderers.
    // With no renderer selected, the given one decides.
    const auto viewOnlyFor3d = [this] { view_->setEnabled(chosenRenderer(renderer_, given_.renderer) == Renderer::SolidModel); };
    connect(renderer_, &QComboBox::currentIndexChanged, this, viewOnlyFor3d);
    // The renderer's index was set before the connection was made, so the first state has to be
    // worked out by hand.
    viewOnlyFor3d();

    preset_ = new QComboBox(this);
    preset_->setObjectName("palette");
    // Items go in the order of colourPresets(), because choosePreset and setFaceColour use the box
    // index as the preset index. "Custom" follows at index presets.size().
    for (const ColourPreset& preset : colourPresets())
        preset_->addItem(QString::fromUtf8(preset.label.data(), static_cast<qsizetype>(preset.label.size())));
    preset_->addItem("Custom");
    // `activated` comes from the user's choice and not from setCurrentIndex, so setFaceColour can
    // move the selection without calling choosePreset again.
    connect(preset_, &QComboBox::activated, this, [this](int index) { choosePreset(index); });
    form->addRow("Face &colours:", preset_);
    auto* buttons = new QHBoxLayout;
    for (int face = 0; face < kFaces; ++face) {
        auto* button = new QPushButton(QString::number(face + 1), this);
        button->setObjectName(QString("faceColour%1").arg(face));
        button->setToolTip(QString("Face %1: choose its colour").arg(face + 1));
        connect(button, &QPushButton::clicked, this, [this, face] { chooseFaceColour(face); });
        colourButtons_[face] = button;
        buttons->addWidget(button);
    }
    form->addRow("", buttons);
    // Has to follow the creation of the preset box and all the buttons, since setFaceColour writes
    // to both.
    for (int face = 0; face < kFaces; ++face) setFaceColour(face, colours_[face]);

    delay_ = new QSpinBox(this);
    delay_->setObjectName("delay");
    // The range is set before the value: a new spin box stops at 99 and would cut a longer delay
    // down to that.
    delay_->setRange(0, kDelayMax);
    delay_->setSuffix(" ms");
    delay_->setValue(prefs.delay);
    delay_->setToolTip("Pause after each auto-solver turn, and the pace of the 3-D turns");
    form->addRow("Turn &delay:", delay_);

    mono_ = checkBox("Face &letters (mono)", prefs.mono, "mono", this);
    orient_ = checkBox("&Orient mode (the puzzle starts again, as the O key does)", prefs.orient, "orient", this);
    sound_ = checkBox("&Sound", prefs.sound, "sound", this);
    form->addRow("", mono_);
    form->addRow("", orient_);
    form->addRow("", sound_);
    backgroundTables_ = checkBox("Build the search tables in the &background after the start", prefs.backgroundTables,
                                 "backgroundTables", this);
    backgroundTables_->setToolTip("About 850 MB in the cache, built once at low priority, so that H and F "
                                  "answer at once; off, they are built when H or F first needs them");
    form->addRow("", backgroundTables_);

    auto* ok = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(ok, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(ok, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(ok);
}

// Starts from the given values, so whatever the form has no widget for, or could not show, comes
// back unchanged.
Preferences QtPreferencesDialog::preferences() const {
    Preferences prefs = given_;
    prefs.userName = name_->text().toStdString();
    prefs.renderer = chosenRenderer(renderer_, given_.renderer);
    prefs.view = chosen(view_, given_.view);
    prefs.faceColours = colours_;
    prefs.delay = delay_->value();
    prefs.mono = mono_->isChecked();
    prefs.orient = orient_->isChecked();
    prefs.sound = sound_->isChecked();
    prefs.backgroundTables = backgroundTables_->isChecked();
    return prefs;
}

// `face` counts from 0 and must be below kFaces; it is not checked here.
void QtPreferencesDialog::setFaceColour(int face, Colour colour) {
    colours_[face] = colour;
    QPixmap swatch(28, 16);
    swatch.fill(toQColor(colour));
    QPainter painter(&swatch);  // an outline, so a white face shows on a light button
    painter.setPen(Qt::darkGray);
    // drawRect's outline reaches one pixel past the rectangle's width and height, so the 28 x 16
    // swatch is outlined as 27 x 15 to keep the right and bottom edges inside.
    painter.drawRect(swatch.rect().adjusted(0, 0, -1, -1));
    // Painting must end before the pixmap is handed on as an icon.
    painter.end();
    colourButtons_[face]->setIcon(swatch);
    colourButtons_[face]->setIconSize(swatch.size());
    const ColourPreset* match = matchingPreset(colours_);
    const auto presets = colourPresets();
    // `match` points into the preset array, so the subtraction gives its index: the third preset
    // gives 2. Null selects "Custom", the item after the last preset.
    preset_->setCurrentIndex(match ? static_cast<int>(match - presets.data()) : static_cast<int>(presets.size()));
}

void QtPreferencesDialog::choosePreset(int index) {
    const auto presets = colourPresets();
    if (index < 0 || index >= static_cast<int>(presets.size())) return;  // "Custom": the buttons choose
    // Part way through, the mixed colours may match no preset and the box moves to "Custom"; the
    // last call completes the set and selects the preset again.
    for (int face = 0; face < kFaces; ++face) setFaceColour(face, presets[index].colours[face]);
}

void QtPreferencesDialog::chooseFaceColour(int face) {
    const QColor picked = QColorDialog::getColor(toQColor(colours_[face]), this, QString("Face %1 colour").arg(face + 1));
    // Cancelling the colour chooser returns an invalid colour, which leaves the face as it was.
    if (picked.isValid()) setFaceColour(face, rgb(picked.red(), picked.green(), picked.blue()));
}

// exec() blocks until the dialog closes. On Cancel `prefs` is left untouched and the result is
// false.
bool QtPreferencesEditor::edit(Preferences& prefs) {
    QtPreferencesDialog dialog(prefs, parent_);
    if (dialog.exec() != QDialog::Accepted) return false;
    prefs = dialog.preferences();
    return true;
}
