#pragma once
// A measured task timed against its reference in the same run: each
// iteration runs the reference and then the task, so both see the same load.
// The benchmark's time is the task's; the counters give the reference's
// median time and the ratio of the two medians.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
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

template <class Work>
double SecondsOf(Work&& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace bench_ratio

// Register the benchmark with ->UseManualTime(). `between`, untimed, runs
// after each pair (to clear what the task left).
template <class Task, class Reference, class Between>
void TimeAgainstReference(benchmark::State& state, Task&& task, Reference&& reference, Between&& between)
{
    std::vector<double> tasks;
    std::vector<double> references;
    for (auto _ : state) {
        references.push_back(bench_ratio::SecondsOf(reference));
        const double seconds = bench_ratio::SecondsOf(task);
        tasks.push_back(seconds);
        state.SetIterationTime(seconds);
        between();
    }
    const double referenceMedian = bench_ratio::Median(references);
    state.counters["reference_ms"] = referenceMedian * 1000.0;
    state.counters["median_ms"] = bench_ratio::Median(tasks) * 1000.0;
    state.counters["ratio"] = referenceMedian > 0.0 ? bench_ratio::Median(tasks) / referenceMedian : 0.0;
}

template <class Task, class Reference>
void TimeAgainstReference(benchmark::State& state, Task&& task, Reference&& reference)
{
    TimeAgainstReference(state, task, reference, [] {});
}
