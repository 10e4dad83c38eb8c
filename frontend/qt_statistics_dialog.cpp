/*
 * Reads the solve history once and shows it as a table, as figures and as a chart beside the
 * summary it is given. The constructor loads history_ and then builds the pages, which read from
 * it, as does the CSV export; a solve added to the file later does not appear in an open window.
 * The chart page keeps its view and mode box as members, and showChart replaces the whole chart
 * when the mode changes.
 */
#include "frontend/qt_statistics_dialog.h"

#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QValueAxis>
#include <QVBoxLayout>
#include <cstdio>

#include "engine/atomic_file.h"
#include "frontend/qt_table_dialog.h"

namespace {

constexpr double kMillisecondsPerSecond = 1000.0;
constexpr QSize kFirstSize(760, 560);

// Two decimals: 12340 ms gives "12.34 s".
QString secondsText(double milliseconds) { return QString::number(milliseconds / kMillisecondsPerSecond, 'f', 2) + " s"; }

// A missing average shows as "-". The move count is itself an average and so keeps one decimal.
QString averageText(const std::optional<HistoryAverage>& a) {
    if (!a) return "-";
    return secondsText(a->milliseconds) + ", " + QString::number(a->moves, 'f', 1) + " moves";
}

// A cell that sorts by `value` and shows `text`.
QTableWidgetItem* cell(const QString& text, const QVariant& value) {
    auto* item = new QTableWidgetItem();
    // A valid value becomes the display data itself, so numbers sort as numbers: 9 comes before
    // 10, whereas as text "10" would come first. `text` is then just the tooltip. Without a value
    // the cell shows and sorts by the text.
    item->setData(Qt::DisplayRole, value.isValid() ? value : QVariant(text));
    if (value.isValid()) item->setData(Qt::ToolTipRole, text);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

}  // namespace

QString historyFiguresText(const HistoryFigures& f) {
    QStringList lines;
    lines << QString("Solves: %1").arg(f.solves);
    lines << "Best single: " + (f.bestMilliseconds ? secondsText(static_cast<double>(*f.bestMilliseconds)) : QString("-")) +
                 ", fewest moves: " + (f.bestMoves ? QString::number(*f.bestMoves) : QString("-"));
    lines << "Mean: " + averageText(f.mean);
    // averages[i] belongs to kAverageCounts[i], so the two must stay in the same order.
    for (std::size_t i = 0; i < kAverageCounts.size(); ++i)
        lines << QString("Average of %1: ").arg(kAverageCounts[i]) + averageText(f.averages[i]);
    return lines.join('\n');
}

// history_ is read in the initialiser list because the page builders called below already need it.
QtStatisticsDialog::QtStatisticsDialog(const TableBox& summary, const std::string& path, QWidget* parent)
    : QDialog(parent), history_(readSolveHistory(path)) {
    setWindowTitle(QString::fromStdString(summary.caption));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    auto* tabs = new QTabWidget(this);
    tabs->setObjectName("statisticsTabs");
    tabs->addTab(tableBoxWidget(summary, tabs), "Summary");
    tabs->addTab(buildHistoryPage(), "History");
    tabs->addTab(buildChartPage(), "Chart");
    layout->addWidget(tabs);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    QPushButton* exportButton = buttons->addButton("Export CSV...", QDialogButtonBox::ActionRole);
    exportButton->setObjectName("exportCsv");
    connect(exportButton, &QPushButton::clicked, this, [this] {
        const QString file = QFileDialog::getSaveFileName(this, "Export the solve history", "gyrel-solves.csv",
                                                          "CSV files (*.csv);;All files (*)");
        // The file chooser returns an empty name when it is cancelled.
        if (!file.isEmpty()) exportCsv(file);
    });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
    resize(kFirstSize);
}

// A failure is reported both on stderr and in a box before false is returned; success is silent.
bool QtStatisticsDialog::exportCsv(const QString& file) {
    if (writeFileAtomically(file.toStdString(), historyCsv(history_.entries))) return true;
    const QString problem = "Cannot write " + file;
    std::fprintf(stderr, "wgyrel: %s\n", problem.toUtf8().constData());
    QMessageBox::warning(this, "Export CSV", problem);
    return false;
}

QWidget* QtStatisticsDialog::buildHistoryPage() {
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    auto* figures = new QHBoxLayout();
    // One label per orient mode, each with figures worked out from the same entries. The object
    // names differ so that each label can be found on its own.
    for (const bool orient : {false, true}) {
        auto* label = new QLabel(QString(orient ? "Orient on\n" : "Orient off\n") +
                                     historyFiguresText(historyFigures(history_.entries, orient)),
                                 page);
        label->setObjectName(orient ? "figuresOrientOn" : "figuresOrientOff");
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        figures->addWidget(label);
    }
    layout->addLayout(figures);
    auto* table = new QTableWidget(static_cast<int>(history_.entries.size()), 6, page);
    table->setObjectName("historyTable");
    table->setHorizontalHeaderLabels({"Date", "Time (s)", "Moves", "Kind", "Assisted", "Scramble"});
    table->verticalHeader()->hide();
    const auto& entries = history_.entries;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const HistoryEntry& e = entries[i];
        const int row = static_cast<int>(i);
        QString kind = QString::fromUtf8(solveKindName(e.kind).words.data(),
                                         static_cast<qsizetype>(solveKindName(e.kind).words.size()));
        if (e.kind == SolveKind::Daily) kind += " " + QString::fromStdString(e.day);
        // Needs the whole list and the index, not just the entry, since a repeat is judged against
        // the other entries.
        if (isRepeatOfDaily(entries, i)) kind += " (repeat)";
        if (e.solve.orient) kind += ", orient";
        table->setItem(row, 0, cell(QString::fromStdString(e.solve.date), {}));
        table->setItem(row, 1, cell({}, static_cast<double>(e.solve.milliseconds) / kMillisecondsPerSecond));
        table->setItem(row, 2, cell({}, e.solve.moves));
        table->setItem(row, 3, cell(kind, {}));
        // The column asks the opposite of the stored flag: a solve that counts for records is
        // shown as not assisted.
        table->setItem(row, 4, cell(e.solve.countsForRecords ? "no" : "yes", {}));
        table->setItem(row, 5, cell(QString::fromStdString(e.scramble), {}));
    }
    // Switched on after the rows are filled. With sorting active, setting a cell in the sort
    // column can move its row at once, and the remaining cells would land in another solve's row.
    table->setSortingEnabled(true);
    // The date cells hold plain text, so this puts the highest text first, not a parsed date.
    table->sortByColumn(0, Qt::DescendingOrder);
    table->horizontalHeader()->setStretchLastSection(true);
    table->resizeColumnsToContents();
    layout->addWidget(table);
    return page;
}

QWidget* QtStatisticsDialog::buildChartPage() {
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    chartMode_ = new QComboBox(page);
    chartMode_->addItems({"Orient off", "Orient on"});
    layout->addWidget(chartMode_);
    chartView_ = new QChartView(page);
    chartView_->setObjectName("historyChart");
    chartView_->setRenderHint(QPainter::Antialiasing);
    layout->addWidget(chartView_);
    // Connected after addItems, because adding the first item changes the current index and would
    // call showChart while chartView_ is still null. Index 1 is "Orient on", so the order of the
    // two items matters.
    connect(chartMode_, &QComboBox::currentIndexChanged, this, [this](int index) { showChart(index == 1); });
    // Index 0 is already selected and sends no signal here, so the first chart is drawn directly.
    showChart(false);
    return page;
}

// Builds a fresh chart with its series and axes, all owned by the chart, and swaps it into the
// view. Requires chartView_ to exist.
void QtStatisticsDialog::showChart(bool orient) {
    auto* chart = new QChart();
    chart->setTitle(orient ? "Solves with orient on" : "Solves with orient off");
    auto* times = new QLineSeries(chart);
    times->setName("Time (s)");
    auto* average = new QLineSeries(chart);
    average->setName("Average of 12 (s)");
    auto* moves = new QLineSeries(chart);
    moves->setName("Moves");
    const std::vector<ChartPoint> points = chartPoints(history_.entries, orient);
    // Starting at 1 keeps both vertical ranges from collapsing to nothing when there are no solves
    // or the values are 0.
    double longest = 1, most = 1;
    for (std::size_t i = 0; i < points.size(); ++i) {
        // Solves are numbered from 1 along the bottom axis.
        const double x = static_cast<double>(i + 1);
        const double seconds = static_cast<double>(points[i].milliseconds) / kMillisecondsPerSecond;
        times->append(x, seconds);
        moves->append(x, points[i].moves);
        // A point without an average is skipped, but the others keep their solve's x, so the
        // average line stays aligned with the times.
        if (points[i].averageOf12) average->append(x, points[i].averageOf12->milliseconds / kMillisecondsPerSecond);
        longest = std::max(longest, seconds);
        most = std::max(most, static_cast<double>(points[i].moves));
    }
    chart->addSeries(times);
    chart->addSeries(average);
    chart->addSeries(moves);
    auto* solveAxis = new QValueAxis(chart);
    solveAxis->setTitleText("Solve");
    solveAxis->setLabelFormat("%d");
    // The upper end is at least 2, since with no solves or just one the range from 1 would be
    // empty or reversed.
    solveAxis->setRange(1, std::max<double>(2, static_cast<double>(points.size())));
    auto* timeAxis = new QValueAxis(chart);
    timeAxis->setTitleText("Seconds");
    // A tenth of headroom above the highest point: 50 s gives an axis up to 55.
    timeAxis->setRange(0, longest * 1.1);
    auto* movesAxis = new QValueAxis(chart);
    movesAxis->setTitleText("Moves");
    movesAxis->setLabelFormat("%d");
    movesAxis->setRange(0, most * 1.1);
    chart->addAxis(solveAxis, Qt::AlignBottom);
    chart->addAxis(timeAxis, Qt::AlignLeft);
    chart->addAxis(movesAxis, Qt::AlignRight);
    // Series and axes must both belong to the chart before they can be attached. The times and
    // their average share the left axis; moves have their own on the right, as their scale
    // differs.
    for (QLineSeries* s : {times, average}) {
        s->attachAxis(solveAxis);
        s->attachAxis(timeAxis);
    }
    moves->attachAxis(solveAxis);
    moves->attachAxis(movesAxis);
    // setChart makes the view own the new chart and releases the old one to the caller. The old
    // pointer is therefore fetched first and deleted after the swap, which also frees its series
    // and axes.
    QChart* old = chartView_->chart();
    chartView_->setChart(chart);
    delete old;
}
