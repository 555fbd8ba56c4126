/*
 * Writes one CSV line from a list of cells, each passing through CsvCell for its apostrophe and
 * quotes.
 */
#include "organiser/CsvWriting.h"

namespace fairo::server {

std::string CsvCell(std::string_view text) {
    std::string cell;
    // Done before the quoting, so the apostrophe lands inside the quotes: =1,2 becomes "'=1,2".
    // Plain negative numbers get one too: -5 becomes '-5.
    if (!text.empty() &&
        std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos) {
        cell += '\'';
    }
    cell += text;
    if (cell.find_first_of(",\"\r\n") == std::string::npos) {
        return cell;
    }
    std::string quoted = "\"";
    for (const char c : cell) {
        quoted += c;
        if (c == '"') {
            quoted += '"';
        }
    }
    quoted += '"';
    return quoted;
}

std::string CsvLine(const std::vector<std::string>& cells) {
    std::string line;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0) {
            line += ',';
        }
        line += CsvCell(cells[i]);
    }
    line += "\r\n";
    return line;
}

}  // namespace fairo::server
