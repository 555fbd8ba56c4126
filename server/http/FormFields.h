// Fields of a URL-encoded form or query string ("a=1&b=x%26y"), decoded: "+" is a space and
// "%XX" a byte. When a name repeats, the first value counts.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fairo::server {

class FormFields {
  public:
    // None when the text is not well-formed (a "%" not followed by two hex digits).
    static std::optional<FormFields> Parse(std::string_view text);

    std::optional<std::string> Get(std::string_view name) const;

  private:
    std::vector<std::pair<std::string, std::string>> fields_;
};

}  // namespace fairo::server
