// Google Benchmark's usual main, with the shared scenes torn down before static destruction
// begins, so their engines release their drawing objects while the drawing layer still exists.

#include <benchmark/benchmark.h>

#include "bench/SharedScenes.h"

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  ReleaseSharedScenes();
  benchmark::Shutdown();
  return 0;
}
