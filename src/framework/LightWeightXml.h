// Reads the empty elements of a simple XML text (each one tag closed by a slash, such as
// <item id="3" name="two words"/>) and reports each with its name and attributes. It is
// lenient: a malformed text gives whatever its pieces make and is never reported as an error.
// Attributes of an element with content are dropped, text between tags is not read, values
// of more than three words come back in parts, and an element without attributes is not
// reported.
//
// The text is read in one pass without recursion; besides the normalised copy of the text, it
// keeps only the attributes of the element being read and the names of the open elements.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "framework/XmlDict.h"

namespace framework {

using XmlElementReport = std::function<void(const std::string& elementName, const XmlDict& dict)>;

void readLightWeightXml(std::string_view text, const XmlElementReport& report);

}  // namespace framework
