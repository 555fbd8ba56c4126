// CSV for spreadsheets to open: cells quoted where they hold a comma, a quote or a line break
// (quotes doubled), lines ended by CRLF. A cell that begins with a character a spreadsheet
// reads as the start of a formula ("=", "+", "-", "@", a tab or a carriage return) gets a
// leading apostrophe, so it is shown as text and never run.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace fairo::server {

std::string CsvCell(std::string_view text);
// The cells, each as CsvCell writes it, joined by commas and ended by CRLF.
std::string CsvLine(const std::vector<std::string>& cells);

}  // namespace fairo::server
