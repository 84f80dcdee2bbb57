#pragma once
// Ratios between the benchmarks of one run, taken from the medians of their repetitions.
//
// Every program that prints a ratio starts through initializeRepeated, which asks the library
// for repetitions (5) and random interleaving, so the compared cases take turns in a random
// order and a slow spell of a shared machine falls on both alike; a flag on the command line
// overrides either. MedianReporter prints as the console reporter does and keeps each
// repetition's time per iteration (summary rows such as mean, median and stddev never count
// as repetitions).
//
//   bench::initializeRepeated(argc, argv);
//   bench::MedianReporter reporter;
//   benchmark::RunSpecifiedBenchmarks(&reporter);
//   double ratio = reporter.median("BM_Engine") / reporter.median("BM_Library");

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace nitro::bench {

// benchmark::Initialize with `repetitions` and random interleaving unless the command line
// says otherwise.
void initializeRepeated(int argc, char** argv, int repetitions = 5);

class MedianReporter : public benchmark::ConsoleReporter {
  public:
    MedianReporter();
    void ReportRuns(const std::vector<Run>& runs) override;
    // The median time per iteration of the benchmark function `name` over its repetitions,
    // in the benchmark's own time unit; 0 when none ran (or every one failed).
    double median(const std::string& name) const;
    // How many repetitions of `name` the median stands on.
    size_t repetitions(const std::string& name) const;

  private:
    std::map<std::string, std::vector<double>> times_;
    std::map<std::string, double> reportedMedians_;  // when only the summaries were shown
};

}  // namespace nitro::bench
