// Serves the organisers' page below "/organiser/": index.html for the folder itself, and its
// scripts, styles and pictures by name, each with its type and a content security policy that
// lets the page run only its own scripts and styles (no inline script, no other origin).
#pragma once

#include <string_view>

#include "http/HttpRequest.h"
#include "http/HttpResponse.h"

namespace fairo::server {

class OrganiserPages {
  public:
    // The headers every reply below "/organiser/" carries.
    static void AddSecurityHeaders(HttpResponse& response);
    // The file that `path` (below "/organiser/", without the query) names; 404 for any other.
    static HttpResponse Serve(const HttpRequest& request, std::string_view path);
};

}  // namespace fairo::server
