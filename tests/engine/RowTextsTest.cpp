#include "RowTexts.h"

#include <gtest/gtest.h>

namespace frekvia {
namespace {

TEST(ByteLabelText, Placeholder) { EXPECT_EQ(ByteLabelText(0), "  0 - $00 - NUL"); }

}  // namespace
}  // namespace frekvia
