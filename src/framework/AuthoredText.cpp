#include "framework/AuthoredText.h"

#include "engine/core/Resources.h"

namespace framework {

std::optional<std::string> readAuthoredText(engine::Runtime& runtime, std::string_view name,
                                            std::string_view extension) {
    return runtime.GetService<engine::Resources>().LoadText(name, extension);
}

}  // namespace framework
