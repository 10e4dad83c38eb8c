#include <gtest/gtest.h>

#include "engine/text.h"

TEST(Text, IntCatAndStringCat) {
    EXPECT_EQ(intCat("Delay cannot be negative (", -5), "Delay cannot be negative (-5");
    EXPECT_EQ(intCat("", -2147483647 - 1), "-2147483648");
    EXPECT_EQ(stringCat("", ""), "");
    EXPECT_EQ(stringCat("Cannot read ", "./gyrel.log"), "Cannot read ./gyrel.log");
}
