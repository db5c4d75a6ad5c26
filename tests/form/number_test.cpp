#include "number.h"

#include <gtest/gtest.h>

namespace poteri {
namespace {

TEST(Smoke, Writes) { EXPECT_EQ(WriteNumber(Ext(0.0005L), 3), "0,001"); }

}  // namespace
}  // namespace poteri
