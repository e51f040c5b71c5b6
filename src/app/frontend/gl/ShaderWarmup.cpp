#include "app/frontend/gl/ShaderWarmup.h"

#include "app/frontend/gl/GlApi.h"

#include <algorithm>
#include <stdexcept>
#include <system_error>

#include "app/frontend/gl/SharedGlContext.h"
#include "app/frontend/window/Window.h"
#include "platform/core/Threads.h"

namespace zuvy::frontend {

void ShaderWarmup::mark(Job& job, bool Job::*state) {
    {
        const std::lock_guard lock(mutex_);
        job.*state = true;
    }
    changed_.notify_all();
}

void ShaderWarmup::work(Job& job, std::unique_ptr<SharedGlContext> context) {
    const bool current = context->makeCurrent();
    mark(job, &Job::bound);
    if (current) {
        try {
            job.draw.draw(*job.made);
        } catch (const std::exception&) {
            // The window's thread makes it again and reports the error there.
        }
        // What this context made is whole before another context uses it.
        glFinish();
        context->release();
    }
    mark(job, &Job::done);
    // Letting the context go takes a while (the driver's threads end with
    // it): here, not on the window's thread.
    context.reset();
}

std::unique_ptr<ShaderWarmup> ShaderWarmup::start(Window& window, const std::vector<WarmUpDraw>& draws,
                                                  const ProgramBinaryCache& cache, bool driverKeptCode) {
    const bool kept = driverKeptCode && std::all_of(draws.begin(), draws.end(), [&](const WarmUpDraw& d) {
                          return cache.holds(d.program->vertex, d.program->fragment);
                      });
    // On a single core the threads would only add their own cost.
    if (kept || !kOwnThreads || std::thread::hardware_concurrency() == 1) return nullptr;
    std::unique_ptr<ShaderWarmup> warmup(new ShaderWarmup());
    // The first listed starts first. Each thread has made its context
    // current before the next context is made, so that no thread waits for
    // another's context to be made.
    for (const WarmUpDraw& draw : draws) {
        std::unique_ptr<SharedGlContext> context = window.shareContext();
        if (!context) break;
        auto job = std::make_unique<Job>();
        job->draw = draw;
        job->made = std::make_unique<ProgramLibrary>(cache);
        Job& started = *job;
        try {
            started.thread = std::thread(&ShaderWarmup::work, warmup.get(), std::ref(started), std::move(context));
        } catch (const std::system_error&) {
            break;  // no more threads: the frame makes the rest itself
        }
        warmup->jobs_.push_back(std::move(job));
        std::unique_lock lock(warmup->mutex_);
        warmup->changed_.wait(lock, [&] { return started.bound; });
    }
    return warmup;
}

ShaderWarmup::~ShaderWarmup() {
    for (auto& job : jobs_)
        if (job->thread.joinable()) job->thread.join();
}

bool ShaderWarmup::finish(ProgramLibrary& programs, bool leaveFirst) {
    for (;;) {
        Job* next = nullptr;
        {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [&] {
                std::size_t left = 0;
                for (auto& job : jobs_) {
                    if (job->handedOver) continue;
                    ++left;
                    if (job->done) next = job.get();
                }
                const bool firstAlone = leaveFirst && left == 1 && !jobs_.front()->handedOver;
                return left == 0 || next != nullptr || firstAlone;
            });
        }
        if (!next) return std::any_of(jobs_.begin(), jobs_.end(), [](const auto& job) { return !job->handedOver; });
        next->handedOver = true;
        programs.takeFrom(*next->made);
        next->draw.draw(programs);
    }
}

bool ShaderWarmup::handOver(const ProgramSource& source, ProgramLibrary& into) {
    bool any = false;
    for (auto& job : jobs_) {
        if (job->draw.program != &source || job->handedOver) continue;
        {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [&] { return job->done; });
        }
        job->handedOver = true;
        into.takeFrom(*job->made);
        any = true;
    }
    return any;
}

}  // namespace zuvy::frontend
