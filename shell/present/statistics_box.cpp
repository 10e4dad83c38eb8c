/*
 * Opens the statistics window on the cached solve log. Damaged lines are told in the status line
 * once for each StatisticsShown, whose warned flag silences later calls even if the count has
 * grown.
 */
#include "shell/present/statistics_box.h"

#include "platform/window_system.h"
#include "shell/store/statistics.h"
#include "shell/present/status_line.h"

void showStatistics(WindowBoxes& window, StatusLine& status, StatisticsShown& shown, const Puzzle& p) {
    const std::string path = statisticsPath();
    const SolveLog& log = readSolveLogCached(shown.cache, path);
    if (log.corruptCount > 0 && !shown.warned) {
        shown.warned = true;
        const std::size_t count = log.corruptCount;
        status.sayText("Skipped " + std::to_string(count) + " damaged line" + (count == 1 ? "" : "s") + " of " +
                       path);
        status.updateTitle(p);
    }
    window.statisticsWindow(statisticsTable(log, path), path);
}
