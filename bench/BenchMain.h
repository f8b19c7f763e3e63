#pragma once
// What every benchmark program does around its measurements: the offscreen
// platform and, where the program writes settings, a throwaway per-user root,
// both set before the application is made, and the editor's own way of taking
// memory from the system (KeepLargeBlocksMapped), so that a measure made in
// this process holds what the editor would; then the registered benchmarks
// with the flags left on the command line, and at the end the ratio of each
// measure to its reference in the same run.
//
// A program's main makes the environment, then its application object for
// the whole run, then returns RunRegisteredBenchmarks(argc, argv, ratios).

#include "BenchRatio.h"

#include "platform/ProcessMemory.h"

#include <QByteArray>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

class CBenchEnvironment {
public:
    enum EUserRoot { kSharedUserRoot, kOwnUserRoot };

    explicit CBenchEnvironment(EUserRoot userRoot = kOwnUserRoot)
    {
        KeepLargeBlocksMapped();
        if (userRoot == kOwnUserRoot) {
            m_root = std::make_unique<QTemporaryDir>();
            qputenv("QVX_USER_ROOT", m_root->path().toUtf8());
        }
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }

private:
    std::unique_ptr<QTemporaryDir> m_root;
};

// A measure and the reference it is judged against, by benchmark function
// name. A measure run with arguments (BM_Draw/3000) is paired with the
// reference run of the same arguments, or with the reference's only run when
// the reference takes none; `measure` may name one such run. A measure timed
// with its reference in the same iterations (TimeAgainstReference) is judged
// against that reference, and `reference` says what it is. `target` is the
// most the ratio should be (0: the program states none, the ratio is only
// shown).
struct SBenchRatio {
    std::string measure;
    std::string reference;
    double target = 0;
};

// The console's report, and after it one line per measure:
//   ratio BM_Save / BM_CopyFile = 1.84 (target at most 2)
// from the wall-clock time of each, the median of its repetitions (the
// library's median where it reports one); for a measure timed with its
// reference, the median of its repetitions' medians over the same of the
// reference's; where it took the CPU time too, a second line
//   cpu ratio BM_Output / the recode = 1.35 (target at most 1.5)
// of the medians of the process's CPU time.
class CBenchRatioReporter : public benchmark::ConsoleReporter {
public:
    explicit CBenchRatioReporter(std::vector<SBenchRatio> ratios)
        : benchmark::ConsoleReporter(isatty(fileno(stdout)) ? OO_ColorTabular : OO_Tabular)
        , m_ratios(std::move(ratios))
    {
        SampleLoad();
    }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        benchmark::ConsoleReporter::ReportRuns(runs);
        SampleLoad();
        for (const Run& run : runs) {
            if (run.error_occurred)
                continue;
            SSeconds& seconds = m_seconds[{run.run_name.function_name, run.run_name.args}];
            const double value = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            if (run.run_type == Run::RT_Iteration) {
                seconds.samples.push_back(value);
                const auto task = run.counters.find("median_ms");
                const auto reference = run.counters.find("reference_ms");
                if (task != run.counters.end() && reference != run.counters.end()) {
                    seconds.taskMedians.push_back(task->second.value);
                    seconds.referenceMedians.push_back(reference->second.value);
                }
                const auto taskCpu = run.counters.find("cpu_ms");
                const auto referenceCpu = run.counters.find("reference_cpu_ms");
                if (taskCpu != run.counters.end() && referenceCpu != run.counters.end()) {
                    seconds.taskCpuMedians.push_back(taskCpu->second.value);
                    seconds.referenceCpuMedians.push_back(referenceCpu->second.value);
                }
            }
            else if (run.aggregate_name == "median")
                seconds.median = value;
        }
    }

    void Finalize() override
    {
        benchmark::ConsoleReporter::Finalize();
        std::ostream& out = GetOutputStream();
        SampleLoad();
        PrintLoad(out);
        for (const SBenchRatio& ratio : m_ratios) {
            for (const auto& [key, seconds] : m_seconds) {
                if (key.first != ratio.measure && Name(key) != ratio.measure)
                    continue;
                auto found = m_seconds.find({ratio.reference, key.second});
                if (found == m_seconds.end())
                    found = m_seconds.find({ratio.reference, std::string()});
                double reference = found == m_seconds.end() ? 0 : Median(found->second);
                double measure = Median(seconds);
                std::string referenceName = found == m_seconds.end() ? std::string() : Name(found->first);
                if (found == m_seconds.end() && !seconds.referenceMedians.empty()) {
                    reference = bench_ratio::Median(seconds.referenceMedians);
                    measure = bench_ratio::Median(seconds.taskMedians);
                    referenceName = ratio.reference;
                }
                if (reference <= 0 || measure <= 0)
                    continue;
                PrintRatio(out, "ratio ", Name(key), referenceName, measure / reference, ratio.target);
                if (!seconds.taskCpuMedians.empty()) {
                    const double cpuReference = bench_ratio::Median(seconds.referenceCpuMedians);
                    if (cpuReference > 0)
                        PrintRatio(out, "cpu ratio ", Name(key), referenceName,
                                   bench_ratio::Median(seconds.taskCpuMedians) / cpuReference, ratio.target);
                }
            }
        }
        out.flush();
    }

private:
    struct SSeconds {
        std::vector<double> samples;
        double median = 0;
        // A measure timed with its reference: each repetition's medians,
        // of the wall clock and, where taken, of the process's CPU time.
        std::vector<double> taskMedians;
        std::vector<double> referenceMedians;
        std::vector<double> taskCpuMedians;
        std::vector<double> referenceCpuMedians;
    };

    // The machine's one-minute load average, taken at the start, after each
    // run and at the end: a ratio means little without the load it ran at.
    void SampleLoad()
    {
        double load = 0;
        if (getloadavg(&load, 1) == 1)
            m_loads.push_back(load);
    }

    void PrintLoad(std::ostream& out) const
    {
        if (m_loads.empty())
            return;
        char text[160];
        std::snprintf(text, sizeof text, "load average %.1f at the start, %.1f at the end, %.1f-%.1f (%ld cores)\n",
                      m_loads.front(), m_loads.back(), *std::min_element(m_loads.begin(), m_loads.end()),
                      *std::max_element(m_loads.begin(), m_loads.end()), sysconf(_SC_NPROCESSORS_ONLN));
        out << text;
    }

    static void PrintRatio(std::ostream& out, const char* label, const std::string& measure,
                           const std::string& reference, double value, double target)
    {
        char text[64];
        std::snprintf(text, sizeof text, "%.2f", value);
        out << label << measure << " / " << reference << " = " << text;
        if (target > 0) {
            std::snprintf(text, sizeof text, "%g", target);
            out << " (target at most " << text << ")";
        }
        out << "\n";
    }

    static double Median(const SSeconds& seconds)
    {
        return seconds.median > 0 ? seconds.median : bench_ratio::Median(seconds.samples);
    }

    static std::string Name(const std::pair<std::string, std::string>& key)
    {
        return key.second.empty() ? key.first : key.first + "/" + key.second;
    }

    std::vector<SBenchRatio> m_ratios;
    std::vector<double> m_loads;
    std::map<std::pair<std::string, std::string>, SSeconds> m_seconds;
};

// 1 when a flag was not understood, else 0 once all have run. Repetitions
// (--benchmark_repetitions=5 --benchmark_enable_random_interleaving=true)
// give the medians that the ratios are taken from.
inline int RunRegisteredBenchmarks(int argc, char** argv, std::vector<SBenchRatio> ratios = {})
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    CBenchRatioReporter reporter(std::move(ratios));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
