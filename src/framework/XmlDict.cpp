/*
 * Every typed read goes through getStringForKey and narrows step by step: text to float, float to
 * integer, integer to truth value. A missing attribute therefore ends as 0 or false, just like one
 * that cannot be read.
 */
#include "framework/XmlDict.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include "framework/TextNumbers.h"

namespace framework {

namespace {

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    // The four-iterator form also compares lengths, so a mere prefix does not match.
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
    // Both lists are public and may differ in length; names or values without a partner are
    // ignored.
    const std::size_t count = std::min(paramName.size(), paramValue.size());
    for (std::size_t i = 0; i < count; ++i)
        if (paramName[i] == key)
            return paramValue[i];
    return {};
}

float XmlDict::getFloatForKey(std::string_view key) const {
    const auto number = numberIn<float>(getStringForKey(key));
    // from_chars also accepts "inf" and "nan", which are turned into 0 here.
    return number && std::isfinite(*number) ? *number : 0;
}

int XmlDict::getIntegerForKey(std::string_view key) const {
    // Truncating a float beyond the integers' range is undefined: it is held at the ends.
    constexpr float kBelow = static_cast<float>(std::numeric_limits<int>::min());
    // As a float this rounds up to 2147483648, one past the largest int, hence the >= below.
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
    const std::string_view word = trimmedText(value);
    if (equalsIgnoringCase(word, "true"))
        return true;
    if (equalsIgnoringCase(word, "false"))
        return false;
    // "0.5" truncates to 0 and is false; "yes" is no number and is false too.
    return getIntegerForKey(key) != 0;
}

}  // namespace framework
