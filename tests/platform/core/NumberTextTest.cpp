// The one way numbers become text for logs, messages and recordings.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/NumberText.h"

namespace zuvy {
namespace {

TEST(NumberText, ReadsBackAsTheSameFloat) {
    for (float v : {1.0f / 60.0f, 0.0167f, -0.3f, 1e-4f, 12345.678f, 0.0f}) {
        const std::string text = numberText(v);
        EXPECT_EQ(std::stof(text), v) << text;
    }
}

TEST(NumberText, WritesVectorsInBracketsWithTheirShortestNumbers) {
    EXPECT_EQ(numberText(0.5f), "0.5");
    EXPECT_EQ(numberText(0.1f), "0.1");
    EXPECT_EQ(vectorText(Vec2(1, -0.25f)), "(1, -0.25)");
    EXPECT_EQ(vectorText(Vec3(1, 0, 2.5f)), "(1, 0, 2.5)");
}

}  // namespace
}  // namespace zuvy
