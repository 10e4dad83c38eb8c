#pragma once
// The Statistics window: the summary box's table, every solve of the statistics file in a
// sortable table under the figures of each orient mode (best, mean, trimmed averages of 5,
// 12, 50 and 100), a chart of the times and moves with the running average of 12 (Qt
// Charts), and an export of the history to CSV.
#include <QDialog>
#include <string>

#include "platform/table_box.h"
#include "shell/store/solve_history.h"

class QChartView;
class QComboBox;
class QLabel;
class QTableWidget;

class QtStatisticsDialog final : public QDialog {
    Q_OBJECT
public:
    // `summary` is the box's table; the history is read from the statistics file at `path`.
    QtStatisticsDialog(const TableBox& summary, const std::string& path, QWidget* parent);

    // The history shown (for the tests).
    const SolveHistory& history() const { return history_; }
    // Writes the history as CSV to `file`; false (with the reason in a box) when it failed.
    bool exportCsv(const QString& file);

private:
    QWidget* buildHistoryPage();
    QWidget* buildChartPage();
    void showChart(bool orient);

    SolveHistory history_;
    QChartView* chartView_ = nullptr;
    QComboBox* chartMode_ = nullptr;
};

// The figures of one orient mode as the window words them, one line each.
QString historyFiguresText(const HistoryFigures& figures);
