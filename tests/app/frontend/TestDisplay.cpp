/*
 * Settles once per process whether window tests have an X display. It first asks SDL to use the
 * one in DISPLAY, then forks Xvfb and reads the display number it reports through a pipe. The
 * result sits in one shared state, so whichever public method is called first does the work and
 * later calls only read it.
 */
#include "TestDisplay.h"

#include <SDL.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>

namespace zuvy::test {

namespace {

struct State {
    bool ok = false;
    std::string why;
    pid_t server = -1;
};

bool displayAnswers() {
    // Without a DISPLAY, SDL might still succeed through some other video driver.
    if (!std::getenv("DISPLAY")) return false;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return true;
}

void stopServer(State& s) {
    // The guard matters: kill() with pid -1 would signal every process it may. Resetting the pid
    // makes a second call harmless, and waitpid() leaves no zombie.
    if (s.server > 0) {
        kill(s.server, SIGTERM);
        waitpid(s.server, nullptr, 0);
        s.server = -1;
    }
}

State& state() {
    static State s;
    static std::once_flag once;
    std::call_once(once, [] {
        // Software GL everywhere: results must not depend on a GPU.
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
        // The last argument 0 keeps a value the caller has already set.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        // Window tests run side by side; a renderer thread per core each
        // would only fight over the machine.
        setenv("LP_NUM_THREADS", "2", 0);
        if (displayAnswers()) {
            s.ok = true;
            return;
        }
        int fds[2];
        if (pipe(fds) != 0) {
            s.why = "no pipe for Xvfb";
            return;
        }
        const pid_t child = fork();
        if (child == 0) {
            close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            // The server's output would clutter every test's log.
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, 1);
            dup2(null, 2);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1280x24", "-nolisten", "tcp",
                   "-noreset", static_cast<char*>(nullptr));
            // Reached only when exec fails. _exit() skips the exit handlers and stdio buffers
            // copied from the parent.
            _exit(127);
        }
        // The parent must drop its own write end, or a server that dies early would never show as
        // end of file below.
        close(fds[1]);
        if (child < 0) {
            close(fds[0]);
            s.why = "cannot start Xvfb";
            return;
        }
        s.server = child;
        // Xvfb writes its display number once it accepts clients.
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        // Waits up to ten seconds for each byte. "42" and a newline give number "42" and DISPLAY
        // ":42"; end of file or a timeout ends the loop too.
        while (poll(&p, 1, 10000) > 0) {
            char c = 0;
            if (read(fds[0], &c, 1) != 1 || c == '\n') break;
            number += c;
        }
        close(fds[0]);
        if (number.empty()) {
            stopServer(s);
            s.why = "Xvfb did not start (is it installed?)";
            return;
        }
        setenv("DISPLAY", (":" + number).c_str(), 1);
        // Registered after the static state is built, so it runs before that state is destroyed.
        std::atexit([] { stopServer(state()); });
        s.ok = displayAnswers();
        if (!s.ok) s.why = "Xvfb started but SDL cannot use it";
    });
    return s;
}

}  // namespace

bool TestDisplay::available() { return state().ok; }
const std::string& TestDisplay::whyNot() { return state().why; }

}  // namespace zuvy::test
