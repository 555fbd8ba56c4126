/*
 * Turns CSV text into rows in one pass over its characters, with a flag for being inside quotes.
 * Finished cells gather in the current row, and endRow files that row or drops it if blank. An
 * unclosed quote gives a message in place of the rows.
 */
#include "organiser/CsvRows.h"

namespace fairo::server {

std::variant<std::vector<CsvRow>, std::string> ParseCsv(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF")) {
        text.remove_prefix(3);
    }
    std::vector<CsvRow> rows;
    CsvRow row{1, {}};
    std::string cell;
    bool quoted = false;
    bool rowHasText = false;
    std::size_t line = 1;
    std::size_t quoteLine = 0;
    auto endRow = [&] {
        row.cells.push_back(std::move(cell));
        cell.clear();
        // A blank line leaves one empty cell and no text. A lone "" counts as text, so that row is
        // kept.
        if (rowHasText || row.cells.size() > 1) {
            rows.push_back(std::move(row));
        }
        row = CsvRow{line + 1, {}};
        rowHasText = false;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                cell += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                line += c == '\n' ? 1 : 0;
                cell += c;
            }
            continue;
        }
        if (c == '"') {
            quoted = true;
            quoteLine = line;
            rowHasText = true;
        } else if (c == ',') {
            row.cells.push_back(std::move(cell));
            cell.clear();
        } else if (c == '\n') {
            endRow();
            ++line;
        } else if (c != '\r' || (i + 1 < text.size() && text[i + 1] != '\n')) {
            cell += c;
            rowHasText = true;
        }
    }
    if (quoted) {
        return "line " + std::to_string(quoteLine) + ": a quoted cell is not closed";
    }
    // Files a last row without a line break; after a final line break this row is blank and
    // dropped.
    endRow();
    return rows;
}

}  // namespace fairo::server
