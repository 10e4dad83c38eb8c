/*
 * Reads the solve log afresh at each call and shows it in a table box. Damaged lines are also
 * announced in the status line before the box opens, unless statisticsWarned is already set.
 */
#include "shell/statistics_box.h"

#include "platform/window_system.h"
#include "shell/statistics.h"
#include "shell/status_line.h"

void showStatistics(WindowSystem& window, StatusLine& status, const Puzzle& p) {
    const std::string path = statisticsPath();
    const SolveLog log = readSolveLog(path);
    if (!log.corruptLines.empty() && !status.statisticsWarned) {
        status.statisticsWarned = true;
        const std::size_t count = log.corruptLines.size();
        status.sayText("Skipped " + std::to_string(count) + " damaged line" + (count == 1 ? "" : "s") + " of " +
                       path);
        status.updateTitle(p);
    }
    window.tableBox(statisticsTable(log, path));
}
