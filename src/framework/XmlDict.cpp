#include "framework/XmlDict.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

namespace framework {

namespace {

std::string_view trimmed(std::string_view text) {
    constexpr std::string_view kBlank = " \t\r\n";
    const auto first = text.find_first_not_of(kBlank);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(kBlank) - first + 1);
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

}  // namespace

void XmlDict::addParam(std::string _paramName, std::string _paramValue) {
    paramName.push_back(std::move(_paramName));
    paramValue.push_back(std::move(_paramValue));
}

std::string XmlDict::getStringForKey(std::string_view key) const {
    const std::size_t count = std::min(paramName.size(), paramValue.size());
    for (std::size_t i = 0; i < count; ++i)
        if (paramName[i] == key)
            return paramValue[i];
    return {};
}

float XmlDict::getFloatForKey(std::string_view key) const {
    const std::string value = getStringForKey(key);
    std::string_view text = trimmed(value);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    float number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size() ||
        !std::isfinite(number))
        return 0;
    return number;
}

int XmlDict::getIntegerForKey(std::string_view key) const {
    // Truncating a float beyond the integers' range is undefined: it is held at the ends.
    constexpr float kBelow = static_cast<float>(std::numeric_limits<int>::min());
    constexpr float kAbove = static_cast<float>(std::numeric_limits<int>::max());
    const float number = std::trunc(getFloatForKey(key));
    if (number <= kBelow)
        return std::numeric_limits<int>::min();
    if (number >= kAbove)
        return std::numeric_limits<int>::max();
    return static_cast<int>(number);
}

bool XmlDict::getBoolForKey(std::string_view key) const {
    const std::string value = getStringForKey(key);
    const std::string_view word = trimmed(value);
    if (equalsIgnoringCase(word, "true"))
        return true;
    if (equalsIgnoringCase(word, "false"))
        return false;
    return getIntegerForKey(key) != 0;
}

}  // namespace framework
