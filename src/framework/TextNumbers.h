// Numbers and words in authored texts, read without the blanks around them.
#pragma once

#include <charconv>
#include <optional>
#include <string_view>

namespace framework {

// `text` without leading and trailing blanks, tabs and line ends.
inline std::string_view trimmedText(std::string_view text) {
    constexpr std::string_view kBlank = " \t\r\n";
    const auto first = text.find_first_not_of(kBlank);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(kBlank) - first + 1);
}

// The decimal number the whole trimmed text makes (a leading '+' allowed), or none; also none
// when it does not fit in T.
template <class T>
std::optional<T> numberIn(std::string_view text) {
    text = trimmedText(text);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

}  // namespace framework
