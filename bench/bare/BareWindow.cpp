// The yardstick for the game's start-up and memory: an SDL2 window with an
// OpenGL 3.3 core context, cleared and shown, and nothing else. Like the
// game, it writes one byte to the file descriptor named by ZUVY_FIRST_FRAME_FD
// once its first frame is on screen. bench/startup.sh runs both.
//
//   bench_bare_window [SECONDS] [--triangle] [--rate HZ]
//     SECONDS     keep showing frames for that long (default 0)
//     --rate HZ   at most HZ frames a second, the rest of each frame slept
//                 (the yardstick for the game's paced window, bench/cpu.sh)
//     --triangle  also draw one triangle with a two-line shader: the least a
//                 program that draws anything pays on a software renderer,
//                 whose shader compiler starts with the first draw
#include <SDL.h>
#include <epoxy/gl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {

GLuint compile(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

// One triangle in clip space, coloured by a uniform.
GLuint triangleProgram(GLuint& vao) {
    const GLuint program = glCreateProgram();
    glAttachShader(program, compile(GL_VERTEX_SHADER,
                                    "#version 330 core\n"
                                    "layout(location = 0) in vec2 p;\n"
                                    "void main() { gl_Position = vec4(p, 0.0, 1.0); }\n"));
    glAttachShader(program, compile(GL_FRAGMENT_SHADER,
                                    "#version 330 core\n"
                                    "uniform vec4 colour; out vec4 o;\n"
                                    "void main() { o = colour; }\n"));
    glLinkProgram(program);
    const float points[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.0f, 0.5f};
    GLuint vbo = 0;
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glGenBuffers(1, &vbo);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof(points), points, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    return program;
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = 0.0;
    bool triangle = false;
    double rate = 0.0;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--triangle") == 0) triangle = true;
        else if (std::strcmp(argv[i], "--rate") == 0 && i + 1 < argc) rate = std::atof(argv[++i]);
        else seconds = std::atof(argv[i]);
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bench_bare_window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        std::fprintf(stderr, "bench_bare_window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetSwapInterval(1);
    GLuint vao = 0;
    const GLuint program = triangle ? triangleProgram(vao) : 0;
    const Uint64 end =
        SDL_GetPerformanceCounter() + static_cast<Uint64>(seconds * static_cast<double>(SDL_GetPerformanceFrequency()));
    bool first = true;
    using Clock = std::chrono::steady_clock;
    const auto period =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(rate > 0 ? 1.0 / rate : 0.0));
    auto next = Clock::now() + period;
    do {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
        }
        glClearColor(0.4f, 0.6f, 0.9f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        if (program) {
            glUseProgram(program);
            glUniform4f(glGetUniformLocation(program, "colour"), 1.0f, 0.5f, 0.2f, 1.0f);
            glBindVertexArray(vao);
            glDrawArrays(GL_TRIANGLES, 0, 3);
        }
        SDL_GL_SwapWindow(window);
        if (first) {
            first = false;
            if (const char* fd = std::getenv("ZUVY_FIRST_FRAME_FD")) {
                if (::write(std::atoi(fd), "1", 1) != 1) std::perror("bench_bare_window");
            }
        }
        if (rate > 0) {
            std::this_thread::sleep_until(next);
            next = std::max(next + period, Clock::now());
        }
    } while (SDL_GetPerformanceCounter() < end);
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
