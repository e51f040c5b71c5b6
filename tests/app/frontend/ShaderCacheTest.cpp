/*
 * Builds the same small program several times against one cache folder and asks each time whether
 * it came from the cache. The steps depend on each other: the first build fills the folder, the
 * second reads it, the third meets a damaged entry and the fourth finds it mended. A last build
 * with another fragment source must miss.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "WindowFixture.h"
#include "app/frontend/gl/ProgramBinaryCache.h"
#include "app/frontend/gl/ShaderProgram.h"

namespace zuvy::test {
namespace {

namespace fs = std::filesystem;

const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
void main() { gl_Position = vec4(aPosition, 1.0); }
)";
// The colour goes into the output, so the linker keeps uColor and a lookup finds a location of 0
// or more, not -1.
const char* kFragment = R"(#version 330 core
uniform vec4 uColor;
out vec4 outColor;
void main() { outColor = uColor; }
)";

class ShaderCacheTest : public WindowTest {};

// A program is compiled once and loaded from then on; an entry the driver
// refuses (here: damaged bytes) is compiled again and replaced, never an error.
TEST_F(ShaderCacheTest, AProgramIsCompiledOnceAndADamagedEntryIsMadeAgain) {
    // Opening the window comes first, since GL calls need a current context.
    if (!open(baseConfig())) return;
    if (!frontend::ProgramBinaryCache::supported()) GTEST_SKIP() << "this driver hands out no program binaries";
    const frontend::ProgramBinaryCache cache(tempDir() / "shaders");

    const frontend::ShaderProgram first("test", kVertex, kFragment, cache);
    EXPECT_FALSE(first.fromCache());
    ASSERT_TRUE(fs::is_directory(tempDir() / "shaders"));
    // The folder is new and holds one program's entry, so the last path seen is that entry.
    fs::path entry;
    for (const auto& e : fs::directory_iterator(tempDir() / "shaders")) entry = e.path();
    ASSERT_FALSE(entry.empty()) << "nothing was kept";

    const frontend::ShaderProgram second("test", kVertex, kFragment, cache);
    EXPECT_TRUE(second.fromCache());
    EXPECT_GE(second.uniform("uColor"), 0) << "a loaded program has its uniforms";

    // The temporary stream closes at the end of this statement, so the 64 bytes are on disk before
    // the third build reads them.
    std::ofstream(entry, std::ios::binary | std::ios::trunc) << std::string(64, '\x5a');
    const frontend::ShaderProgram third("test", kVertex, kFragment, cache);
    EXPECT_FALSE(third.fromCache());
    EXPECT_GE(third.uniform("uColor"), 0);
    const frontend::ShaderProgram fourth("test", kVertex, kFragment, cache);
    EXPECT_TRUE(fourth.fromCache()) << "the damaged entry was replaced";

    // Name and vertex source stay the same, so only the fragment source can cause the miss.
    const frontend::ShaderProgram other("test", kVertex,
                                        "#version 330 core\nout vec4 c;\nvoid main() { c = vec4(1.0); }\n", cache);
    EXPECT_FALSE(other.fromCache()) << "other sources, another entry";
}

}  // namespace
}  // namespace zuvy::test
