#pragma once
// A modal dialog showing a TableBox: a grid of texts under a header row, a note below and
// an OK button.
#include <QDialog>

#include "platform/table_box.h"

// The grid, header and note of `table` as one widget.
QWidget* tableBoxWidget(const TableBox& table, QWidget* parent);

class QtTableDialog final : public QDialog {
    Q_OBJECT
public:
    QtTableDialog(const TableBox& table, QWidget* parent);
};
