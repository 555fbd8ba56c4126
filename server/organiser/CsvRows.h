// Rows of a CSV text as spreadsheets write it: cells split by commas, a cell in double quotes
// may hold commas, line breaks and doubled quotes, lines end in LF or CRLF, a leading byte
// order mark is dropped and blank lines are skipped. Each row keeps the number of the line it
// began on, for a report that people can find in their file.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace fairo::server {

struct CsvRow {
    std::size_t line = 0;  // from 1
    std::vector<std::string> cells;
};

// The rows, or why the text is not CSV (a quote left open).
std::variant<std::vector<CsvRow>, std::string> ParseCsv(std::string_view text);

}  // namespace fairo::server
