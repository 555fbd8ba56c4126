// The waste classes, as tags of the items and of the bins.
#pragma once

namespace fairo {

struct WasteClass {
    static constexpr const char* Paper = "PAPER";
    static constexpr const char* Metal = "METAL";
    static constexpr const char* General = "GENERAL WASTE";
    static constexpr const char* Plastic = "PLASTIC";
};

}  // namespace fairo
