#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "app/frontend/gl/ProgramLibrary.h"

namespace zuvy::frontend {

class SharedGlContext;
class Window;

// One draw of the first picture, made ahead of it: `draw` gets its program
// through `programs` and draws with it, in exactly the GL state of its pass,
// into a viewport of one pixel of the current context's window (which the
// frame then draws over).
struct WarmUpDraw {
    const ProgramSource* program;
    void (*draw)(ProgramLibrary& programs);
};

// The programs of the first picture, made on threads of their own while the
// start scene loads. A software renderer builds machine code for a program
// the first time it draws with it in a state, tens of milliseconds apiece,
// which a first start would otherwise spend one after the other inside its
// first frame. Each draw made once ahead, on its own thread with a GL
// context sharing the window's, that code is built side by side; the driver
// keeps it on disk (for later starts, and for the window's own context,
// which then only loads it), and the programs linked there are the
// window's to use.
//
// While the threads run, the window's thread makes no SDL calls about GL
// contexts but those through SharedGlContext.
class ShaderWarmup {
public:
    // Starts on the window's thread, whose context stays current. Nothing
    // to do (nullptr) once the program cache holds every program and the
    // driver has kept its code too (`driverKeptCode`, see
    // DriverShaderCache), or on a single core.
    static std::unique_ptr<ShaderWarmup> start(Window& window, const std::vector<WarmUpDraw>& draws,
                                               const ProgramBinaryCache& cache, bool driverKeptCode = true);
    // Waits for the threads still running.
    ~ShaderWarmup();
    ShaderWarmup(const ShaderWarmup&) = delete;
    ShaderWarmup& operator=(const ShaderWarmup&) = delete;

    // As each thread is done, hands its program to `programs` and makes its
    // draw once more in the window's context (which keeps what the driver
    // builds per context); returns once all are. A draw that failed on its
    // thread (no context, a program that does not compile) is then simply
    // made here, where a compile error is thrown as it always is.
    //
    // With `leaveFirst`, the first draw listed is taken to be the frame's
    // first too: if its thread is the last one still running, it is left
    // to `programs`, whose get() waits for it (the frame's own draw then
    // builds the per-context code), so that the frame's work up to that
    // draw is done meanwhile; true then.
    bool finish(ProgramLibrary& programs, bool leaveFirst = false);
    // Waits for the threads drawing with `source`'s program that have not
    // handed it over yet, and hands it to `into`; whether there were any.
    // For ProgramLibrary::setMaker.
    bool handOver(const ProgramSource& source, ProgramLibrary& into);

private:
    struct Job {
        WarmUpDraw draw{};
        std::unique_ptr<ProgramLibrary> made;
        std::thread thread;
        // Under mutex_:
        bool bound = false;  // past making its context current
        bool done = false;
        // The window's thread's own:
        bool handedOver = false;
    };
    ShaderWarmup() = default;
    void work(Job& job, std::unique_ptr<SharedGlContext> context);
    void mark(Job& job, bool Job::*state);

    std::mutex mutex_;
    std::condition_variable changed_;
    // Stable addresses: each thread holds on to its job.
    std::vector<std::unique_ptr<Job>> jobs_;
};

}  // namespace zuvy::frontend
