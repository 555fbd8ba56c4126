// Reads an XML text resource for a receiver, whole, at its next frame step: every empty element
// is reported with its attributes (see LightWeightXml.h for what is read). An auto-released
// reader then tells the receiver that it has finished and removes its own object. A missing
// resource leaves the reader idle, without a word.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/Weak.h"
#include "framework/XmlParshingDelegate.h"

namespace framework {

class XmlParsher : public engine::Component {
  public:
    engine::Weak<XmlParshingDelegate> mDelegate;
    // The text to read; none: idle.
    std::optional<std::string> _XmlTextAsset;
    bool isParseStarted = false;
    bool isParseCompleted = false;
    bool isAutoRelease = false;

    // A reader of its own, on a new object named "XmlParsher".
    static XmlParsher& ParseWithFileName(engine::Scene& scene, std::string_view fileName,
                                         engine::Weak<XmlParshingDelegate> _delegate,
                                         bool autoRelease);
    // Reads the resource `fileName` (an .xml file) at the next frame step.
    void ParseWithFileName(std::string_view fileName, engine::Weak<XmlParshingDelegate> _delegate);
    void ParseWithLightWeightParser(std::string_view readText);

  protected:
    void OnUpdate() override;
};

}  // namespace framework
