#include <gtest/gtest.h>

#include "WindowFixture.h"
#include "platform/engine/Engine.h"

namespace zuvy::test {
namespace {

class RunFramesTest : public WindowTest {};

// `--frames N` runs N frames and quits, the start's frame the first of them:
// a one-frame run draws the start's picture alone.
TEST_F(RunFramesTest, TheStartsFrameIsTheFirstOfThoseAskedFor) {
    for (const int frames : {1, 3}) {
        SCOPED_TRACE(frames);
        frontend::FrontEndConfig config = baseConfig();
        config.frames = frames;
        if (!open(config)) return;
        const std::int64_t atStart = fe().engine().clock().frameCount();
        EXPECT_EQ(fe().run(), 0);
        EXPECT_EQ(fe().engine().clock().frameCount() - atStart, frames - 1);
        if (frames == 1) {
            EXPECT_EQ(fe().picturesShown(), 1) << "the start's picture alone";
        }
        fe_.reset();
    }
}

}  // namespace
}  // namespace zuvy::test
