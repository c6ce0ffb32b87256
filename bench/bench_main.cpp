// One main for every benchmark of bench/*.cpp.
#include <benchmark/benchmark.h>

BENCHMARK_MAIN();
