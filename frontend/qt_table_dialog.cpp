/*
 * Builds the table out of Qt labels: tableBoxWidget makes a page with the grid and the optional
 * note, and the dialog's constructor sets that page above an OK button. The texts are converted to
 * QString while the widgets are built, so the widgets do not depend on the TableBox afterwards.
 * Every widget gets a parent, and Qt deletes it along with that parent.
 */
#include "frontend/qt_table_dialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

QLabel* cell(const std::string& text, QWidget* parent, bool bold, Qt::Alignment alignment) {
    auto* label = new QLabel(QString::fromStdString(text), parent);
    label->setAlignment(alignment | Qt::AlignVCenter);
    if (bold) {
        // Works on a copy of the font, as the label hands its own out read-only; setFont then
        // applies the change.
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
    }
    return label;
}

}  // namespace

QWidget* tableBoxWidget(const TableBox& table, QWidget* parent) {
    auto* page = new QWidget(parent);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* grid = new QGridLayout();
    grid->setHorizontalSpacing(24);
    // The header takes grid row 0, so data row r goes to grid row r + 1, even under an empty
    // header.
    for (std::size_t c = 0; c < table.header.size(); ++c)
        grid->addWidget(cell(table.header[c], page, true, Qt::AlignRight), 0, static_cast<int>(c));
    for (std::size_t r = 0; r < table.rows.size(); ++r)
        for (std::size_t c = 0; c < table.rows[r].size(); ++c)
            // The first column names the row; the figures line up on the right.
            grid->addWidget(cell(table.rows[r][c], page, c == 0, c == 0 ? Qt::AlignLeft : Qt::AlignRight),
                            static_cast<int>(r + 1), static_cast<int>(c));
    layout->addLayout(grid);
    if (!table.note.empty()) {
        auto* note = new QLabel(QString::fromStdString(table.note), page);
        note->setObjectName("tableNote");
        note->setWordWrap(true);
        // A wrapping label can shrink to a narrow column; the minimum keeps a long note readable
        // under a narrow table.
        note->setMinimumWidth(360);
        layout->addWidget(note);
    }
    return page;
}

QtTableDialog::QtTableDialog(const TableBox& table, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QString::fromStdString(table.caption));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tableBoxWidget(table, this));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
}
