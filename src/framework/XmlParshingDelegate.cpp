/*
 * Unless a subclass overrides them, both calls just log; an element's name is written, its
 * attributes are not.
 */
#include "framework/XmlParshingDelegate.h"

#include "engine/core/Runtime.h"

namespace framework {

void XmlParshingDelegate::parsedData(const std::string& elementName, const XmlDict&) {
    GetRuntime().GetLog().Info("XmlLoaded Node : " + elementName);
}

void XmlParshingDelegate::parseCompleted() {
    GetRuntime().GetLog().Info("XmlParsing Completed");
}

}  // namespace framework
