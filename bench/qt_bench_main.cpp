#include <QCoreApplication>

#include <benchmark/benchmark.h>

// Benchmarks of the Qt layers run inside a QCoreApplication, as the studio does.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
