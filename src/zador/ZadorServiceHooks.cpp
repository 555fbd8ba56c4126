/*
 * Each operation writes one Info line to the runtime's log and returns; the score is written out
 * in decimal and kept nowhere.
 */
#include "zador/ZadorServiceHooks.h"

#include <string>

#include "engine/core/Runtime.h"

namespace fairo {

void ZadorServiceHooks::ShowBanner() {
    GetRuntime().GetLog().Info("Service hook: show banner");
}

void ZadorServiceHooks::HideBanner() {
    GetRuntime().GetLog().Info("Service hook: hide banner");
}

void ZadorServiceHooks::ReportScore(int score) {
    GetRuntime().GetLog().Info("Service hook: report score " + std::to_string(score));
}

}  // namespace fairo
