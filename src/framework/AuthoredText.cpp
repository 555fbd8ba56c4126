/*
 * Looks a text resource up by name and reads it whole, keeping absent and unreadable apart: both
 * give no text, but only the second leaves a warning.
 */
#include "framework/AuthoredText.h"

#include <filesystem>

#include "engine/core/Resources.h"

namespace framework {

std::optional<std::string> readAuthoredText(engine::Runtime& runtime, std::string_view name,
                                            std::string_view extension) {
    const auto& resources = runtime.GetService<engine::Resources>();
    // Checked first so that an absent name returns before Load, which is given the log.
    if (!resources.Find(name, extension))
        return std::nullopt;
    return resources.Load<std::string>(
        name, extension, runtime.GetLog(),
        [](const std::filesystem::path& file, engine::Log& log) -> std::optional<std::string> {
            auto text = engine::ReadTextFile(file);
            if (!text)
                log.Warning("Cannot read " + file.string());
            return text;
        });
}

}  // namespace framework
