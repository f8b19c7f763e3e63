#pragma once
// What every benchmark program does around its measurements: the offscreen
// platform and, where the program writes settings, a throwaway per-user root,
// both set before the application is made; then the registered benchmarks
// with the flags left on the command line.

#include <QByteArray>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

class CBenchEnvironment {
public:
    enum EUserRoot { kSharedUserRoot, kOwnUserRoot };

    explicit CBenchEnvironment(EUserRoot userRoot = kOwnUserRoot)
    {
        if (userRoot == kOwnUserRoot) {
            m_root = std::make_unique<QTemporaryDir>();
            qputenv("QVX_USER_ROOT", m_root->path().toUtf8());
        }
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }

private:
    std::unique_ptr<QTemporaryDir> m_root;
};

// 1 when a flag was not understood, else 0 once all have run.
inline int RunRegisteredBenchmarks(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
