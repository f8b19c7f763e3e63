#pragma once
// A measured task timed against its reference in the same run: each
// iteration runs the reference and then the task, so both see the same load.
// The benchmark's time is the task's; the counters give the reference's
// median time and the ratio of the two medians. With kWallAndCpu the
// process's CPU time of each side (all its threads) is taken too: counters
// cpu_ms, reference_cpu_ms and cpu_ratio, and a second ratio line.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <type_traits>
#include <vector>

namespace bench_ratio {

inline double Median(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

// The wall-clock time of the work; work that times itself (another process,
// say) returns its seconds as a double, which are taken instead.
template <class Work>
double SecondsOf(Work&& work)
{
    if constexpr (std::is_same_v<std::invoke_result_t<Work&>, double>) {
        return work();
    } else {
        const auto start = std::chrono::steady_clock::now();
        work();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
}

inline double ProcessCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

} // namespace bench_ratio

enum class EBenchClocks { kWall, kWallAndCpu };

// Register the benchmark with ->UseManualTime(). `between`, untimed, runs
// after each pair (to clear what the task left).
template <class Task, class Reference, class Between>
void TimeAgainstReference(benchmark::State& state, Task&& task, Reference&& reference, Between&& between,
                          EBenchClocks clocks = EBenchClocks::kWall)
{
    std::vector<double> tasks;
    std::vector<double> references;
    std::vector<double> taskCpu;
    std::vector<double> referenceCpu;
    for (auto _ : state) {
        double cpu = bench_ratio::ProcessCpuSeconds();
        references.push_back(bench_ratio::SecondsOf(reference));
        double after = bench_ratio::ProcessCpuSeconds();
        referenceCpu.push_back(after - cpu);
        cpu = after;
        const double seconds = bench_ratio::SecondsOf(task);
        taskCpu.push_back(bench_ratio::ProcessCpuSeconds() - cpu);
        tasks.push_back(seconds);
        state.SetIterationTime(seconds);
        between();
    }
    const double referenceMedian = bench_ratio::Median(references);
    state.counters["reference_ms"] = referenceMedian * 1000.0;
    state.counters["median_ms"] = bench_ratio::Median(tasks) * 1000.0;
    state.counters["ratio"] = referenceMedian > 0.0 ? bench_ratio::Median(tasks) / referenceMedian : 0.0;
    if (clocks == EBenchClocks::kWallAndCpu) {
        const double referenceCpuMedian = bench_ratio::Median(referenceCpu);
        state.counters["reference_cpu_ms"] = referenceCpuMedian * 1000.0;
        state.counters["cpu_ms"] = bench_ratio::Median(taskCpu) * 1000.0;
        state.counters["cpu_ratio"] =
            referenceCpuMedian > 0.0 ? bench_ratio::Median(taskCpu) / referenceCpuMedian : 0.0;
    }
}

template <class Task, class Reference>
void TimeAgainstReference(benchmark::State& state, Task&& task, Reference&& reference,
                          EBenchClocks clocks = EBenchClocks::kWall)
{
    TimeAgainstReference(state, task, reference, [] {}, clocks);
}
