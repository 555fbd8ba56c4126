/*
 * Starts from the build's default address and passes it through SetBaseUrl, as any later address
 * is.
 */
#include "account/ServerSettings.h"

#include "account/FairoUrls.h"

namespace fairo {

ServerSettings::ServerSettings(engine::Runtime&) {
    SetBaseUrl(std::string(FairoUrls::DefaultBaseUrl()));
}

void ServerSettings::SetBaseUrl(std::string url) {
    // An empty address stays empty; back() needs a character to read.
    if (!url.empty() && url.back() != '/')
        url += '/';
    baseUrl_ = std::move(url);
}

}  // namespace fairo
