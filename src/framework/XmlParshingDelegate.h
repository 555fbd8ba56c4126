// The receiver of an XML reader: hears of every empty element read and, with an auto-released
// reader, of the end of the reading. The base versions write a log line.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "framework/XmlDict.h"

namespace framework {

class XmlParshingDelegate : public engine::Component {
  public:
    virtual void parsedData(const std::string& elementName, const XmlDict& dict);
    virtual void parseCompleted();
};

}  // namespace framework
