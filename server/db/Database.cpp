/*
 * Reads a DbValue without throwing: a null or a value of the other type becomes 0 or an empty
 * text.
 */
#include "db/Database.h"

namespace fairo::server {

std::int64_t AsInt(const DbValue& value) {
    if (const auto* number = std::get_if<std::int64_t>(&value)) {
        return *number;
    }
    return 0;
}

const std::string& AsText(const DbValue& value) {
    // Static, because the function returns a reference to it.
    static const std::string empty;
    if (const auto* text = std::get_if<std::string>(&value)) {
        return *text;
    }
    return empty;
}

}  // namespace fairo::server
