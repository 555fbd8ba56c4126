/*
 * Starting a read only loads the text and clears isParseStarted; the parsing itself happens in
 * OnUpdate, in one pass that reports elements as they are met. Completion is handled in that same
 * update, after the last element.
 */
#include "framework/XmlParsher.h"

#include "engine/core/Runtime.h"
#include "framework/AuthoredText.h"
#include "framework/LightWeightXml.h"

namespace framework {

XmlParsher& XmlParsher::ParseWithFileName(engine::Scene& scene, std::string_view fileName,
                                          engine::Weak<XmlParshingDelegate> _delegate,
                                          bool autoRelease) {
    auto& reader = scene.CreateObject("XmlParsher").AddComponent<XmlParsher>();
    reader.isAutoRelease = autoRelease;
    reader.ParseWithFileName(fileName, std::move(_delegate));
    return reader;
}

void XmlParsher::ParseWithFileName(std::string_view fileName,
                                   engine::Weak<XmlParshingDelegate> _delegate) {
    mDelegate = std::move(_delegate);
    _XmlTextAsset = readAuthoredText(GetRuntime(), fileName, "xml");
    isParseStarted = false;
}

void XmlParsher::ParseWithLightWeightParser(std::string_view readText) {
    readLightWeightXml(readText, [this](const std::string& elementName, const XmlDict& dict) {
        // The receiver is looked up again for each element, so one that goes midway misses the
        // rest while the reading still runs to its end.
        if (XmlParshingDelegate* receiver = mDelegate.Get())
            receiver->parsedData(elementName, dict);
    });
    isParseCompleted = true;
}

void XmlParsher::OnUpdate() {
    if (_XmlTextAsset && !isParseStarted) {
        isParseStarted = true;
        ParseWithLightWeightParser(*_XmlTextAsset);
    }
    // If the object was already being destroyed during the reading, parseCompleted is not sent. A
    // reader without auto-release never sends it.
    if (isParseCompleted && isAutoRelease && !Object().IsBeingDestroyed()) {
        if (XmlParshingDelegate* receiver = mDelegate.Get())
            receiver->parseCompleted();
        GetRuntime().Destroy(Object());
    }
}

}  // namespace framework
