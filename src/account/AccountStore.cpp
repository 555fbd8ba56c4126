/*
 * Keeps small pieces of account state as text or integers, choosing the backend from the key
 * alone. The vector methods go through the class's own SetString, HasKey and GetString, so that
 * choice covers them too. The store holds references to services obtained from the runtime and
 * must not outlive them.
 */
#include "account/AccountStore.h"

#include <array>
#include <charconv>

#include "account/FairoConstants.h"
#include "engine/core/Runtime.h"
#include "engine/store/CredentialStore.h"
#include "engine/store/Preferences.h"

namespace fairo {

AccountStore::AccountStore(engine::Runtime& runtime)
    : preferences_(runtime.GetService<engine::Preferences>()),
      credentials_(runtime.GetService<engine::CredentialStore>()) {}

bool AccountStore::IsProtected(std::string_view key) {
    return key == FairoConstants::Token || key == FairoConstants::Password;
}

void AccountStore::SetVector3(std::string_view key, engine::Vec3 value) {
    std::string text;
    for (const float part : {value.x, value.y, value.z}) {
        std::array<char, 32> buffer{};
        auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), part);
        // A written number has at least one character, so the text is empty only before the first
        // part.
        if (!text.empty())
            text += ';';
        text.append(buffer.data(), end);
    }
    SetString(key, text);
}

std::optional<engine::Vec3> AccountStore::GetVector3(std::string_view key) const {
    if (!HasKey(key))
        return std::nullopt;
    const std::string text = GetString(key);
    std::array<float, 3> parts{};
    const char* at = text.data();
    const char* end = text.data() + text.size();
    // "1.5;-2;0" gives three parts. "1;2" fails for want of a separator and "1;2;3;" fails because
    // the third number must end the text.
    for (std::size_t i = 0; i < parts.size(); ++i) {
        auto [next, ec] = std::from_chars(at, end, parts[i]);
        if (ec != std::errc())
            return std::nullopt;
        if (i + 1 == parts.size())
            return next == end ? std::optional(engine::Vec3{parts[0], parts[1], parts[2]})
                               : std::nullopt;
        if (next == end || *next != ';')
            return std::nullopt;
        at = next + 1;
    }
    return std::nullopt;
}

}  // namespace fairo
