// Feeds arbitrary text to the light XML reader and reads every attribute it reports in every
// form: nothing may crash or trip the sanitizers, and what is reported must come from the
// input, so the attributes of one element can never hold more than the text did.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "framework/LightWeightXml.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(bytes), size);
    framework::readLightWeightXml(text,
                                  [size](const std::string& name, const framework::XmlDict& dict) {
                                      std::size_t held = name.size();
                                      for (std::size_t i = 0; i < dict.paramName.size(); ++i) {
                                          const std::string& key = dict.paramName[i];
                                          held += key.size() + dict.paramValue[i].size();
                                          (void)dict.getStringForKey(key);
                                          (void)dict.getFloatForKey(key);
                                          (void)dict.getIntegerForKey(key);
                                          (void)dict.getBoolForKey(key);
                                      }
                                      // Joining a value's words adds one blank between each two: at
                                      // most the text's size.
                                      if (held > 2 * size + 2)
                                          std::abort();
                                  });
    return 0;
}
