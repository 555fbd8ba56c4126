// The fields of a message between instances: each is its length in decimal, a colon, then its
// bytes, so any bytes (a room name, a client's JSON, a voice frame) pass unchanged and a field
// can never run into the next.
#pragma once

#include <charconv>
#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace fairo::server {

class WireWriter {
  public:
    WireWriter& Add(std::string_view field) {
        text_ += std::to_string(field.size());
        text_ += ':';
        text_ += field;
        return *this;
    }
    template <std::integral Number>
    WireWriter& Add(Number number) {
        return Add(std::string_view(std::to_string(number)));
    }
    WireWriter& Add(const char* field) { return Add(std::string_view(field)); }
    WireWriter& Add(const std::string& field) { return Add(std::string_view(field)); }

    const std::string& Text() const { return text_; }
    std::string Take() { return std::move(text_); }

  private:
    std::string text_;
};

// Reads the fields back; a malformed text reads as its end.
class WireReader {
  public:
    explicit WireReader(std::string_view text) : text_(text) {}

    std::optional<std::string_view> Next() {
        std::size_t length = 0;
        const auto [end, error] =
            std::from_chars(text_.data(), text_.data() + text_.size(), length);
        const auto digits = static_cast<std::size_t>(end - text_.data());
        if (error != std::errc() || digits == text_.size() || *end != ':' ||
            length > text_.size() - digits - 1) {
            text_ = {};
            return std::nullopt;
        }
        const std::string_view field = text_.substr(digits + 1, length);
        text_.remove_prefix(digits + 1 + length);
        return field;
    }

    std::optional<std::int64_t> NextNumber() {
        const auto field = Next();
        std::int64_t number = 0;
        if (!field || std::from_chars(field->data(), field->data() + field->size(), number).ptr !=
                          field->data() + field->size()) {
            return std::nullopt;
        }
        return number;
    }

    bool Done() const { return text_.empty(); }

  private:
    std::string_view text_;
};

}  // namespace fairo::server
