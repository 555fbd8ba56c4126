// A read-only view of one value of a parsed JSON document, with the reading rules the app's
// server replies need: a missing member reads as 0, empty text or false; an integer accepts a
// number or a text holding one; a text yields a number's decimal form. Nothing here throws.
// Nodes share the document, so a node stays valid after the parse result goes.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class JsonNode {
  public:
    // A missing node.
    JsonNode() = default;

    // None for an empty body, a body that is not JSON, or one nested deeper than kMaxDepth.
    static std::optional<JsonNode> Parse(std::string_view text);
    // Deeper documents are refused: printing them would recurse that deep.
    static constexpr int kMaxDepth = 256;

    // A member of an object or an element of an array; a missing node when there is none.
    JsonNode operator[](std::string_view key) const;
    JsonNode operator[](std::size_t index) const;
    // Elements of an array or members of an object; 0 otherwise.
    std::size_t Size() const;

    bool IsMissing() const { return !value_; }
    bool IsNull() const;
    bool IsNumber() const;
    bool IsString() const;
    bool IsBool() const;
    bool IsArray() const;
    bool IsObject() const;

    // A number (fractions cut toward zero) or a text holding a number; 0 for anything else and
    // for values outside the int range.
    int AsInt() const;
    double AsDouble() const;
    // A text as it is, a number in decimal, null or missing as empty, anything else as JSON.
    std::string AsString() const;
    // JSON true only.
    bool AsBool() const;

    // The JSON text form: a text in quotes, an array in brackets; empty for a missing node.
    std::string Dump() const;
    // The text form with every leading and trailing "[", "]" and double quote stripped, so a
    // text and a one-element array holding it read the same.
    std::string MessageText() const;

  private:
    // Points into a document whose ownership it shares; the value is an nlohmann::json, kept
    // opaque so that the library's header stays inside JsonNode.cpp.
    explicit JsonNode(std::shared_ptr<const void> value) : value_(std::move(value)) {}

    std::shared_ptr<const void> value_;
};

}  // namespace engine
