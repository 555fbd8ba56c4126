// A form as a browser uploads it (multipart/form-data), for tests that send files.
#pragma once

#include <string>
#include <vector>

namespace fairo::server::test {

struct FormPart {
    std::string name;
    std::string bytes;
    std::string fileName;  // empty for a plain field
    std::string type;
};

inline constexpr char kFormBoundary[] = "organiser-upload-7f3a";

inline std::string MultipartType() {
    return std::string("multipart/form-data; boundary=") + kFormBoundary;
}

inline std::string MultipartBody(const std::vector<FormPart>& parts) {
    std::string body;
    for (const FormPart& part : parts) {
        body += std::string("--") + kFormBoundary + "\r\nContent-Disposition: form-data; name=\"" +
                part.name + "\"";
        if (!part.fileName.empty()) {
            body += "; filename=\"" + part.fileName + "\"\r\nContent-Type: " + part.type;
        }
        body += "\r\n\r\n" + part.bytes + "\r\n";
    }
    return body + "--" + kFormBoundary + "--\r\n";
}

}  // namespace fairo::server::test
