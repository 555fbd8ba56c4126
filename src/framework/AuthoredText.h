// Authored texts the framework reads by resource name: atlas descriptions and XML documents,
// from an organiser's content folder when it holds a readable file of that name, else from the
// built-in assets.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Runtime.h"

namespace framework {

// The text of the resource `name` with the file ending `extension` ("plist", "xml"); none, and
// nothing logged, when there is no such resource.
std::optional<std::string> readAuthoredText(engine::Runtime& runtime, std::string_view name,
                                            std::string_view extension);

}  // namespace framework
