// A form as a browser uploads it (multipart/form-data): its parts by name, each with the file
// name and type the browser gave, and its bytes in place in the request's body.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fairo::server {

struct FormPart {
    std::string name;
    std::string fileName;  // empty for a plain field
    std::string type;      // the part's Content-Type, as sent
    std::string_view bytes;
};

class MultipartForm {
  public:
    // The parts of `body` sent with `contentType`; none when it is not such a form or is cut
    // short.
    static std::optional<MultipartForm> Parse(std::string_view contentType, std::string_view body);

    // The first part of that name.
    const FormPart* Find(std::string_view name) const;
    const std::vector<FormPart>& Parts() const { return parts_; }

  private:
    std::vector<FormPart> parts_;
};

}  // namespace fairo::server
