#pragma once
// A modal box showing a small table of texts (the Statistics box).
#include <string>
#include <vector>

struct TableBox {
    std::string caption;
    std::vector<std::string> header;               // column titles; the first may be empty
    std::vector<std::vector<std::string>> rows;    // cells, as many as the header
    std::string note;                              // shown under the table; may be empty
};

// The table as plain text, one row a line with tabs between the cells, then the note.
inline std::string tableBoxText(const TableBox& box) {
    std::string text;
    auto line = [&text](const std::vector<std::string>& cells) {
        for (std::size_t i = 0; i < cells.size(); ++i) text += (i ? "\t" : "") + cells[i];
        text += "\n";
    };
    line(box.header);
    for (const auto& row : box.rows) line(row);
    if (!box.note.empty()) text += "\n" + box.note;
    return text;
}
