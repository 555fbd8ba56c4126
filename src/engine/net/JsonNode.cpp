/*
 * Parses text into one shared nlohmann document and hands out nodes that point into it. Parse
 * refuses text nested too deeply before the parser sees it, then wraps the root; each subscript
 * returns a node for a child that shares ownership of the whole document. The readers turn the
 * opaque pointer back into a Json and take null as a missing value, so lookups can be chained
 * without checks in between. AsInt falls back on AsDouble, and AsString and MessageText on Dump.
 */
#include "engine/net/JsonNode.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <nlohmann/json.hpp>

namespace engine {

namespace {

using Json = nlohmann::json;

// The cast holds because Parse and the subscripts put nothing but Json pointers into a node.
const Json* ValueOf(const std::shared_ptr<const void>& value) {
    return static_cast<const Json*>(value.get());
}

// Counts bracket nesting outside strings; the parser itself does not limit it.
bool NestedDeeperThan(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            // The character after a backslash is skipped, so an escaped quote does not end the
            // string and brackets behind it still count as text.
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // The limit itself is allowed: with 256, the 257th open bracket is refused.
            if (++depth > limit)
                return true;
        } else if (c == ']' || c == '}') {
            // A stray closer can take the depth below zero; the parser then rejects the text at
            // that closer.
            --depth;
        }
    }
    return false;
}

std::optional<int> IntOf(double d) {
    if (!std::isfinite(d))
        return std::nullopt;
    // Cut before the range test, so 2147483647.9 still fits; the test comes before the cast
    // because converting an out-of-range double is undefined.
    const double cut = std::trunc(d);
    if (cut < static_cast<double>(INT_MIN) || cut > static_cast<double>(INT_MAX))
        return std::nullopt;
    return static_cast<int>(cut);
}

// The whole text as a number, or none.
std::optional<double> NumberInText(const std::string& text) {
    double d = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, d);
    // The pointer test refuses trailing characters, as in "12 ", and the finite test refuses "inf"
    // and "nan", which from_chars accepts.
    if (ec != std::errc() || ptr != end || text.empty() || !std::isfinite(d))
        return std::nullopt;
    return d;
}

}  // namespace

std::optional<JsonNode> JsonNode::Parse(std::string_view text) {
    if (NestedDeeperThan(text, kMaxDepth))
        return std::nullopt;
    // With exceptions off, a syntax error gives a discarded value instead of a throw.
    auto document = std::make_shared<Json>(Json::parse(text, nullptr, false));
    if (document->is_discarded())
        return std::nullopt;
    return JsonNode(std::move(document));
}

JsonNode JsonNode::operator[](std::string_view key) const {
    const Json* json = ValueOf(value_);
    if (!json || !json->is_object())
        return {};
    auto it = json->find(key);
    if (it == json->end())
        return {};
    // The aliasing constructor points at the child but counts references on the whole document.
    return JsonNode(std::shared_ptr<const void>(value_, &*it));
}

JsonNode JsonNode::operator[](std::size_t index) const {
    const Json* json = ValueOf(value_);
    if (!json || !json->is_array() || index >= json->size())
        return {};
    return JsonNode(std::shared_ptr<const void>(value_, &(*json)[index]));
}

std::size_t JsonNode::Size() const {
    const Json* json = ValueOf(value_);
    // The type test is needed because the library reports size 1 for a number or a text.
    return json && (json->is_array() || json->is_object()) ? json->size() : 0;
}

bool JsonNode::IsNull() const {
    const Json* json = ValueOf(value_);
    return json && json->is_null();
}
bool JsonNode::IsNumber() const {
    const Json* json = ValueOf(value_);
    return json && json->is_number();
}
bool JsonNode::IsString() const {
    const Json* json = ValueOf(value_);
    return json && json->is_string();
}
bool JsonNode::IsBool() const {
    const Json* json = ValueOf(value_);
    return json && json->is_boolean();
}
bool JsonNode::IsArray() const {
    const Json* json = ValueOf(value_);
    return json && json->is_array();
}
bool JsonNode::IsObject() const {
    const Json* json = ValueOf(value_);
    return json && json->is_object();
}

int JsonNode::AsInt() const {
    const Json* json = ValueOf(value_);
    if (!json)
        return 0;
    // Tested first because is_number_integer also holds for unsigned values; 3000000000 ends here
    // as 0.
    if (json->is_number_unsigned()) {
        const auto u = json->get<Json::number_unsigned_t>();
        return u <= static_cast<Json::number_unsigned_t>(INT_MAX) ? static_cast<int>(u) : 0;
    }
    if (json->is_number_integer()) {
        const auto i = json->get<Json::number_integer_t>();
        return i >= INT_MIN && i <= INT_MAX ? static_cast<int>(i) : 0;
    }
    if (json->is_number() || json->is_string())
        return IntOf(AsDouble()).value_or(0);
    return 0;
}

double JsonNode::AsDouble() const {
    const Json* json = ValueOf(value_);
    if (!json)
        return 0;
    if (json->is_number())
        return json->get<double>();
    if (json->is_string())
        return NumberInText(json->get_ref<const std::string&>()).value_or(0);
    return 0;
}

std::string JsonNode::AsString() const {
    const Json* json = ValueOf(value_);
    // Null is caught here, as Dump would give the word "null".
    if (!json || json->is_null())
        return {};
    if (json->is_string())
        return json->get<std::string>();
    return Dump();
}

bool JsonNode::AsBool() const {
    const Json* json = ValueOf(value_);
    return json && json->is_boolean() && json->get<bool>();
}

std::string JsonNode::Dump() const {
    const Json* json = ValueOf(value_);
    if (!json)
        return {};
    // Bytes that are not valid UTF-8 are replaced; the default handler would throw.
    return json->dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string JsonNode::MessageText() const {
    const std::string text = Dump();
    const auto trimmed = [](char c) {
        return c == '[' || c == ']' || c == '"';
    };
    // Only the ends are trimmed: ["Hi"] gives Hi, while ["a","b"] keeps its inner quotes and
    // comma.
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && trimmed(text[begin])) ++begin;
    while (end > begin && trimmed(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

}  // namespace engine
