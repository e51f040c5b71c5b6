#include <gtest/gtest.h>

#include "support/EngineFixture.h"

namespace zuvy::test {
TEST_F(EngineTest, Placeholder) { frames(1); }
}
