/*
 * Supplies the base address compiled in through the FAIRO_BASE_URL macro.
 */
#include "account/FairoUrls.h"

namespace fairo {

std::string_view FairoUrls::DefaultBaseUrl() {
    return FAIRO_BASE_URL;
}

}  // namespace fairo
