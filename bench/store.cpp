// The persisted store as the frame thread sees it. A write lands in memory and
// wakes the writer thread, so setInt must cost the frame next to nothing even
// while the disk syncs and the machine is busy; getInt never touches the disk.
// The write-to-disk lag says how much a crash could lose. Counters p50_us,
// p99_us and max_us are per-call latencies (per write, for the lag).

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/store/Store.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A profile in a fresh folder under TMPDIR (or /tmp), removed afterwards.
class TempProfile {
public:
    TempProfile() {
        const char* tmp = std::getenv("TMPDIR");
        std::string templ =
            (fs::path(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") / "zuvy-store-bench-XXXXXX").string();
        if (::mkdtemp(templ.data()) == nullptr) std::abort();
        dir_ = templ;
    }
    ~TempProfile() {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    TempProfile(const TempProfile&) = delete;
    TempProfile& operator=(const TempProfile&) = delete;

    const fs::path& dir() const { return dir_; }
    std::unique_ptr<zuvy::Store> open() const {
        return zuvy::Store::open(dir_ / "profile.db",
                                 [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); });
    }

private:
    fs::path dir_;
};

// A busy machine: a thread per core spinning, and one more writing and
// syncing a file of its own without pause, as another program would.
class Load {
public:
    explicit Load(const fs::path& dir) {
        const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
        for (unsigned i = 0; i < cores; ++i) {
            threads_.emplace_back([this] {
                volatile unsigned sink = 0;
                while (!stop_.load(std::memory_order_relaxed)) sink = sink + 1;
            });
        }
        threads_.emplace_back([this, file = dir / "other-program.bin"] {
            const int fd = ::open(file.c_str(), O_CREAT | O_WRONLY | O_TRUNC | O_CLOEXEC, 0600);
            if (fd < 0) return;
            const std::string block(16384, 'x');
            while (!stop_.load(std::memory_order_relaxed)) {
                if (::write(fd, block.data(), block.size()) < 0) break;
                ::fdatasync(fd);
            }
            ::close(fd);
        });
    }
    ~Load() {
        stop_ = true;
        for (auto& t : threads_) t.join();
    }
    Load(const Load&) = delete;
    Load& operator=(const Load&) = delete;

private:
    std::atomic<bool> stop_{false};
    std::vector<std::thread> threads_;
};

double microsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

void reportLatencies(benchmark::State& state, std::vector<double>& micros, const std::string& prefix = "") {
    if (micros.empty()) return;
    std::sort(micros.begin(), micros.end());
    const auto at = [&](double fraction) {
        return micros[static_cast<std::size_t>(fraction * static_cast<double>(micros.size() - 1))];
    };
    state.counters[prefix + "p50_us"] = at(0.50);
    state.counters[prefix + "p99_us"] = at(0.99);
    state.counters[prefix + "max_us"] = micros.back();
    if (prefix.empty())
        state.counters["over_100us"] =
            static_cast<double>(micros.end() - std::upper_bound(micros.begin(), micros.end(), 100.0));
}

// The yardstick of a write to disk: a block written and synced in the same
// folder, what any program pays to have a few bytes on this disk now.
class BareSync {
public:
    explicit BareSync(const fs::path& dir)
        : fd_(::open((dir / "bare-sync.bin").c_str(), O_CREAT | O_WRONLY | O_TRUNC | O_CLOEXEC, 0600)) {}
    ~BareSync() {
        if (fd_ >= 0) ::close(fd_);
    }
    BareSync(const BareSync&) = delete;
    BareSync& operator=(const BareSync&) = delete;
    double micros() {
        const auto start = Clock::now();
        if (::pwrite(fd_, block_.data(), block_.size(), 0) < 0 || ::fdatasync(fd_) != 0) return -1;
        return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    }

private:
    int fd_;
    const std::string block_ = std::string(4096, 'b');
};

// Each call changes the value: an unchanged value is skipped without waking the writer.
void setIntLatency(benchmark::State& state, int keyCount, bool loaded) {
    TempProfile temp;
    auto store = temp.open();
    std::unique_ptr<Load> load;
    if (loaded) load = std::make_unique<Load>(temp.dir());
    std::vector<std::string> keys;
    for (int i = 0; i < keyCount; ++i) keys.push_back("Key" + std::to_string(i));
    std::vector<double> micros;
    micros.reserve(1 << 20);
    int value = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        ++value;
        store->setInt(keys[static_cast<std::size_t>(value) % keys.size()], value);
        micros.push_back(microsSince(start));
    }
    reportLatencies(state, micros);
}

void BM_SetIntOneKey(benchmark::State& state) { setIntLatency(state, 1, false); }
void BM_SetIntRotatingKeys(benchmark::State& state) { setIntLatency(state, 64, false); }
void BM_SetIntUnderLoad(benchmark::State& state) { setIntLatency(state, 64, true); }

// From a write until the store says it is on disk: what a crash at the worst
// moment would lose. Writes come alone, a few milliseconds apart, as a game's
// do; each is followed by the yardstick's bare write and sync (sync_*
// counters), under the same load.
void writeToDiskLag(benchmark::State& state, bool loaded) {
    TempProfile temp;
    auto store = temp.open();
    BareSync bare(temp.dir());
    std::unique_ptr<Load> load;
    if (loaded) load = std::make_unique<Load>(temp.dir());
    std::mt19937 random(3);
    std::vector<double> micros;
    std::vector<double> syncMicros;
    int value = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        store->setInt("Diamonds", ++value);
        const std::uint64_t change = store->changes();
        // Looked at every 50 µs: a thread spinning here would be one more
        // the writer competes with, which the game's frame thread is not.
        while (store->durableChanges() < change) std::this_thread::sleep_for(std::chrono::microseconds(50));
        micros.push_back(microsSince(start));
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 4000));
        if (const double sync = bare.micros(); sync >= 0) syncMicros.push_back(sync);
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 4000));
    }
    reportLatencies(state, micros);
    reportLatencies(state, syncMicros, "sync_");
}

void BM_WriteToDiskLag(benchmark::State& state) { writeToDiskLag(state, false); }
void BM_WriteToDiskLagUnderLoad(benchmark::State& state) { writeToDiskLag(state, true); }

void BM_GetInt(benchmark::State& state) {
    TempProfile temp;
    auto store = temp.open();
    std::vector<std::string> keys;
    for (int i = 0; i < 64; ++i) {
        keys.push_back("Key" + std::to_string(i));
        store->setInt(keys.back(), i);
    }
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store->getInt(keys[i++ % keys.size()]));
    }
}

BENCHMARK(BM_SetIntOneKey)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_SetIntRotatingKeys)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_SetIntUnderLoad)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_WriteToDiskLag)->UseRealTime()->Iterations(400);
BENCHMARK(BM_WriteToDiskLagUnderLoad)->UseRealTime()->Iterations(400);
BENCHMARK(BM_GetInt);

}  // namespace

BENCHMARK_MAIN();
