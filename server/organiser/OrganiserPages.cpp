/*
 * Answers GET requests for the organisers' page from the table of files built into the program,
 * and supplies the security headers that OrganiserApi also puts on its own replies. Serve looks
 * the name up, picks the content type from its ending and copies the bytes into the response.
 */
#include "organiser/OrganiserPages.h"

#include <algorithm>

#include "organiser/PageFiles.h"

namespace fairo::server {

namespace {

// Endings are matched with case. Since replies carry nosniff, a browser will not guess a better
// type, so a new kind of script or style file needs a row here.
std::string_view TypeOf(std::string_view name) {
    constexpr std::pair<std::string_view, std::string_view> kTypes[] = {
        {".html", "text/html; charset=utf-8"},
        {".css", "text/css; charset=utf-8"},
        {".js", "text/javascript; charset=utf-8"},
        {".svg", "image/svg+xml"},
        {".png", "image/png"},
    };
    for (const auto& [ending, type] : kTypes) {
        if (name.ends_with(ending)) {
            return type;
        }
    }
    return "application/octet-stream";
}

HttpResponse Plain(int status, std::string text) {
    HttpResponse response{status, std::move(text), "text/plain; charset=utf-8"};
    OrganiserPages::AddSecurityHeaders(response);
    return response;
}

}  // namespace

// Appends without looking for earlier ones, so call it once per response or the headers appear
// twice.
void OrganiserPages::AddSecurityHeaders(HttpResponse& response) {
    response.headers.emplace_back(
        "Content-Security-Policy",
        "default-src 'none'; script-src 'self'; style-src 'self'; img-src 'self'; "
        "connect-src 'self'; base-uri 'none'; form-action 'self'; frame-ancestors 'none'");
    response.headers.emplace_back("X-Content-Type-Options", "nosniff");
    response.headers.emplace_back("Referrer-Policy", "no-referrer");
}

HttpResponse OrganiserPages::Serve(const HttpRequest& request, std::string_view path) {
    if (request.method != "GET") {
        return Plain(405, "Use GET for the organisers' page");
    }
    const std::string_view name = path.empty() ? "index.html" : path;
    const auto& files = PageFiles();
    // The path is only compared with the known names and never opened on disk, so "../x" is just a
    // name that is not there.
    const auto file = std::find_if(files.begin(), files.end(), [&](const PageFile& candidate) {
        return candidate.name == name;
    });
    if (file == files.end()) {
        return Plain(404, "No such page");
    }
    HttpResponse response{200, std::string(file->bytes), std::string(TypeOf(name))};
    AddSecurityHeaders(response);
    return response;
}

}  // namespace fairo::server
