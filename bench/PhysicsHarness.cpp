#include "PhysicsHarness.h"

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace nitro::bench {

namespace {
// Keeps the console output and remembers each benchmark's time per step.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    std::map<std::string, double> times;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration)
                times[r.run_name.function_name] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
};
}  // namespace

int runAgainstLibrary(int argc, char** argv, const char* library,
                      std::initializer_list<const char*> scenes) {
    Log::setConsoleEnabled(false);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char* scene : scenes) {
        std::string e = std::string("BM_") + scene + "_Engine",
                    b = std::string("BM_") + scene + "_" + library;
        if (!reporter.times.count(e) || !reporter.times.count(b)) continue;
        std::printf("%s: engine step %.1f us, %s step %.1f us, ratio %.2f (target <= 1.30)\n",
                    scene, reporter.times[e], library, reporter.times[b],
                    reporter.times[e] / reporter.times[b]);
    }
    benchmark::Shutdown();
    return 0;
}

}  // namespace nitro::bench
