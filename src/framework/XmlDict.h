// The attributes of one XML element: names and values in two parallel lists, read by name in
// the forms a receiver wants.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace framework {

class XmlDict {
  public:
    std::vector<std::string> paramName;
    std::vector<std::string> paramValue;

    void addParam(std::string _paramName, std::string _paramValue);
    // The value of the first attribute of that name; "" when there is none.
    std::string getStringForKey(std::string_view key) const;
    // The value as a decimal number; 0 when it is not a finite one.
    float getFloatForKey(std::string_view key) const;
    // That number truncated toward zero, held within the integers' range.
    int getIntegerForKey(std::string_view key) const;
    // "true" or "false" in any case, else whether the integer read is not 0.
    bool getBoolForKey(std::string_view key) const;
};

// An element's name with its attributes.
struct XmlParsedData {
    XmlParsedData(std::string _elementName, XmlDict dict)
        : elementName(std::move(_elementName)), xmlDict(std::move(dict)) {}

    std::string elementName;
    XmlDict xmlDict;
};

}  // namespace framework
