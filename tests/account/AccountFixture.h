// A runtime whose event server is a canned loopback server, with its account store.
#pragma once

#include <gtest/gtest.h>

#include "account/AccountStore.h"
#include "account/ServerSettings.h"
#include "engine/core/Runtime.h"
#include "support/CannedServer.h"
#include "support/Pump.h"
#include "support/TempDir.h"

namespace fairo::testing {

class AccountFixture : public ::testing::Test {
  protected:
    AccountFixture() {
        runtime.GetLog().SetCapture(true);
        runtime.GetService<ServerSettings>().SetBaseUrl(server.BaseUrl());
    }

    // Every captured log line, for checks that secrets stay out.
    std::string LogText() {
        std::string all;
        for (const std::string& line : runtime.GetLog().Captured()) all += line + "\n";
        return all;
    }

    CannedServer server;
    TempDir dir;
    engine::Runtime runtime{{.dataDir = dir.Path(), .echoLog = false}};
    AccountStore store{runtime};
};

}  // namespace fairo::testing
