// Latency of the persisted store as the frame thread sees it: setInt waits for
// the disk sync, getInt must not touch the disk at all. Counters p50_us, p99_us
// and max_us are per-call latencies: the budget is about a millisecond at worst.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/store/Store.h"

namespace {

namespace fs = std::filesystem;

// A profile in a fresh folder under TMPDIR (or /tmp), removed afterwards.
class TempProfile {
public:
    TempProfile() {
        const char* tmp = std::getenv("TMPDIR");
        std::string templ = (fs::path(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") /
                             "zuvy-store-bench-XXXXXX")
                                .string();
        if (::mkdtemp(templ.data()) == nullptr) std::abort();
        dir_ = templ;
    }
    ~TempProfile() {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    TempProfile(const TempProfile&) = delete;
    TempProfile& operator=(const TempProfile&) = delete;

    std::unique_ptr<zuvy::Store> open() const {
        return zuvy::Store::open(dir_ / "profile.db", [](const std::string& line) {
            std::fprintf(stderr, "%s\n", line.c_str());
        });
    }

private:
    fs::path dir_;
};

void reportLatencies(benchmark::State& state, std::vector<double>& micros) {
    if (micros.empty()) return;
    std::sort(micros.begin(), micros.end());
    const auto at = [&](double fraction) {
        return micros[static_cast<std::size_t>(fraction * static_cast<double>(micros.size() - 1))];
    };
    state.counters["p50_us"] = at(0.50);
    state.counters["p99_us"] = at(0.99);
    state.counters["max_us"] = micros.back();
    state.counters["over_1ms"] = static_cast<double>(
        micros.end() - std::upper_bound(micros.begin(), micros.end(), 1000.0));
}

// Each call changes the value: an unchanged value is skipped without touching the disk.
void setIntLatency(benchmark::State& state, int keyCount) {
    TempProfile temp;
    auto store = temp.open();
    std::vector<std::string> keys;
    for (int i = 0; i < keyCount; ++i) keys.push_back("Key" + std::to_string(i));
    std::vector<double> micros;
    micros.reserve(1 << 20);
    int value = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        ++value;
        store->setInt(keys[static_cast<std::size_t>(value) % keys.size()], value);
        micros.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                .count());
    }
    reportLatencies(state, micros);
}

void BM_SetIntOneKey(benchmark::State& state) {
    setIntLatency(state, 1);
}

void BM_SetIntRotatingKeys(benchmark::State& state) {
    setIntLatency(state, 64);
}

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
BENCHMARK(BM_GetInt);

}  // namespace

BENCHMARK_MAIN();
