// The first instance of an event that several serve, run in the test: its rooms and chat over
// TLS, on a PostgreSQL database of its own and a Redis the other instances share.
#pragma once

#include "RedisServer.h"
#include "RoomsFixture.h"
#include "TestPostgres.h"

namespace fairo::server::test {

class InstancesFixture : public RoomsFixture {
  protected:
    void SetUp() override {
        if (config.database.empty()) {
            config.database = TestPostgres().CreateDatabase();
        }
        config.redis = redis.Url();
        StartServer();
    }

    RedisServer redis;
};

}  // namespace fairo::server::test
