#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "WindowFixture.h"
#include "app/frontend/gl/ProgramLibrary.h"
#include "app/frontend/gl/ShaderWarmup.h"

namespace zuvy::test {
namespace {

namespace fs = std::filesystem;

const char* kCoverVertex = R"(#version 330 core
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";
const char* kColourFragment = R"(#version 330 core
uniform vec4 uColor;
out vec4 outColor;
void main() { outColor = uColor; }
)";
const frontend::ProgramSource kColour{"warm-up test colour", kCoverVertex, kColourFragment};
const frontend::ProgramSource kBroken{"warm-up test broken", kCoverVertex,
                                      "#version 330 core\nout vec4 c;\nvoid main() { c = undeclared; }\n"};

// Who drew with which program, in the order the draws ran.
struct DrawSeen {
    std::thread::id thread;
    unsigned program;
};
std::mutex seenMutex;
std::vector<DrawSeen> seen;

void drawWith(frontend::ProgramLibrary& programs, const frontend::ProgramSource& source) {
    const frontend::ShaderProgram& program = programs.get(source);
    {
        const std::lock_guard lock(seenMutex);
        seen.push_back({std::this_thread::get_id(), program.id()});
    }
    GLuint vao = 0;
    glGenVertexArrays(1, &vao);
    glViewport(0, 0, 1, 1);
    program.use();
    glBindVertexArray(vao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDeleteVertexArrays(1, &vao);
}

const std::vector<frontend::WarmUpDraw> kColourDraw = {
    {&kColour, [](frontend::ProgramLibrary& programs) { drawWith(programs, kColour); }}};
const std::vector<frontend::WarmUpDraw> kBrokenDraw = {
    {&kBroken, [](frontend::ProgramLibrary& programs) { drawWith(programs, kBroken); }}};

class ShaderWarmupTest : public WindowTest {
protected:
    void TearDown() override {
        if (savedCacheHome_) {
            ::setenv("XDG_CACHE_HOME", savedCacheHome_->c_str(), 1);
        } else {
            ::unsetenv("XDG_CACHE_HOME");
        }
        WindowTest::TearDown();
    }
    // Caches of a machine that never ran the game.
    fs::path emptyCaches() {
        if (const char* home = std::getenv("XDG_CACHE_HOME")) savedCacheHome_ = home;
        const fs::path caches = tempDir() / "caches";
        fs::create_directories(caches);
        ::setenv("XDG_CACHE_HOME", caches.c_str(), 1);
        return caches;
    }

private:
    std::optional<std::string> savedCacheHome_;
};

// A program made on a thread of the warm-up is the one the window's thread
// then draws with (GL shares it, nothing is compiled again), and it draws
// in the window's context; once the cache holds it a later start has
// nothing to make.
TEST_F(ShaderWarmupTest, TheWindowDrawsWithTheProgramAThreadMadeAndALaterStartMakesNone) {
    if (!open(baseConfig())) return;
    const frontend::ProgramBinaryCache cache(tempDir() / "shaders");
    seen.clear();
    auto warmup = frontend::ShaderWarmup::start(fe().window(), kColourDraw, cache);
    ASSERT_NE(warmup, nullptr);
    frontend::ProgramLibrary programs(cache);
    warmup->finish(programs);
    warmup.reset();

    ASSERT_EQ(seen.size(), 2u) << "drawn once on its thread and once more on the window's";
    EXPECT_NE(seen[0].thread, std::this_thread::get_id());
    EXPECT_EQ(seen[1].thread, std::this_thread::get_id());
    EXPECT_EQ(seen[1].program, seen[0].program);
    ASSERT_TRUE(programs.has(kColour));

    const frontend::ShaderProgram& program = programs.get(kColour);
    const glm::ivec2 size = fe().window().drawableSize();
    GLuint vao = 0;
    glGenVertexArrays(1, &vao);
    glViewport(0, 0, size.x, size.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    program.use();
    glUniform4f(program.uniform("uColor"), 0, 1, 0, 1);
    glBindVertexArray(vao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDeleteVertexArrays(1, &vao);
    unsigned char rgba[4] = {};
    glReadBuffer(GL_BACK);
    glReadPixels(size.x / 2, size.y / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    EXPECT_EQ(rgba[0], 0);
    EXPECT_EQ(rgba[1], 255);
    EXPECT_EQ(rgba[2], 0);

    if (frontend::ProgramBinaryCache::supported()) {
        EXPECT_EQ(frontend::ShaderWarmup::start(fe().window(), kColourDraw, cache), nullptr);
    }
}

// The frame need not wait for the warm-up before it starts: the first draw
// with a program still being made waits for that one thread and takes its
// program, drawn with once only, where it was made.
TEST_F(ShaderWarmupTest, AProgramStillBeingMadeIsWaitedForWhereTheFrameFirstDrawsWithIt) {
    if (!open(baseConfig())) return;
    const frontend::ProgramBinaryCache cache(tempDir() / "shaders");
    seen.clear();
    auto warmup = frontend::ShaderWarmup::start(fe().window(), kColourDraw, cache);
    ASSERT_NE(warmup, nullptr);
    frontend::ProgramLibrary programs(cache);
    programs.setMaker([&](const frontend::ProgramSource& source, frontend::ProgramLibrary& into) {
        return warmup->handOver(source, into);
    });
    const unsigned drawnWith = programs.get(kColour).id();
    {
        const std::lock_guard lock(seenMutex);
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_NE(seen[0].thread, std::this_thread::get_id());
        EXPECT_EQ(seen[0].program, drawnWith);
    }
    programs.setMaker(nullptr);
    warmup->finish(programs);
    EXPECT_EQ(seen.size(), 1u) << "nothing left to hand over";
}

// A program that does not compile is not lost on its thread: the window's
// thread makes it again and throws the driver's complaint with its name.
TEST_F(ShaderWarmupTest, AProgramThatDoesNotCompileIsReportedOnTheWindowsThread) {
    if (!open(baseConfig())) return;
    const frontend::ProgramBinaryCache cache(tempDir() / "shaders");
    auto warmup = frontend::ShaderWarmup::start(fe().window(), kBrokenDraw, cache);
    ASSERT_NE(warmup, nullptr);
    frontend::ProgramLibrary programs(cache);
    try {
        warmup->finish(programs);
        ADD_FAILURE() << "a broken program passed";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("warm-up test broken"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(programs.has(kBroken));
}

// The very first start makes its programs ahead and draws the picture a
// later start draws from the caches; it makes only the programs its first
// picture draws with.
TEST_F(ShaderWarmupTest, AFirstStartDrawsWhatALaterStartDrawsAndMakesOnlyWhatItDraws) {
    const fs::path caches = emptyCaches();
    if (!open(baseConfig())) return;
    const frontend::ImageRgba first = fe().capture();
    const bool binaries = frontend::ProgramBinaryCache::supported();
    fe_.reset();
    if (binaries) {
        std::size_t kept = 0;
        for (const auto& entry : fs::directory_iterator(caches / "zuvy-girl" / "shaders"))
            kept += entry.is_regular_file() ? 1 : 0;
        EXPECT_EQ(kept, 4u) << "the world's lit shapes, its sky, its sprites and the UI; no minimap";
    }

    if (!open(baseConfig())) return;
    const frontend::ImageRgba later = fe().capture();
    ASSERT_EQ(first.pixels.size(), later.pixels.size());
    std::size_t differing = 0;
    for (std::size_t i = 0; i < first.pixels.size(); ++i) differing += first.pixels[i] != later.pixels[i] ? 1 : 0;
    EXPECT_EQ(differing, 0u);
}

}  // namespace
}  // namespace zuvy::test
