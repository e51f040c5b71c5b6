/*
 * Checks how parseCommandLine reads the value of --ads into a fill rate and a latency, and that a
 * bad value raises UsageError instead of being corrected.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace zuvy::test {
namespace {

// The command line's --ads, which switches the simulated network to auto mode.
TEST(AdsOptionTest, ReadsFillAndLatencyAndRefusesValuesOutOfRange) {
    const Options plain = parseCommandLine({});
    EXPECT_FALSE(plain.ads);

    struct Good {
        const char* text;
        double fill, latency;
    };
    // The keys may come in either order and one may be missing: a missing latency reads as 0 and a
    // missing fill as 1.
    for (const Good g : {Good{"fill=0.9,latency=0.5", 0.9, 0.5}, Good{"latency=2,fill=0", 0.0, 2.0},
                         Good{"fill=1", 1.0, 0.0}, Good{"latency=0", 1.0, 0.0}}) {
        SCOPED_TRACE(g.text);
        const Options o = parseCommandLine({"--ads", g.text});
        ASSERT_TRUE(o.ads);
        EXPECT_DOUBLE_EQ(o.ads->fill, g.fill);
        EXPECT_DOUBLE_EQ(o.ads->latency, g.latency);
    }

    // Besides range errors, these cover input a lenient number parser would accept in part, such
    // as "0.5s" or a trailing comma.
    for (const char* bad : {"", "fill", "fill=", "fill=1.1", "fill=-0.1", "fill=nan", "latency=-1", "latency=inf",
                            "latency=0.5s", "fill=0.5,", "speed=3", "fill=0.5;latency=1"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(parseCommandLine({"--ads", bad}), UsageError);
    }
    EXPECT_THROW(parseCommandLine({"--ads"}), UsageError);
}

}  // namespace
}  // namespace zuvy::test
