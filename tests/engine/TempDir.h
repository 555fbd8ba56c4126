// The shared temporary folder under the name the media tests know it by.
#pragma once

#include "../support/TempDir.h"

namespace engine::test {
using fairo::testing::TempDir;
}  // namespace engine::test
