/*
 * Runs the registered benchmarks through one reporter, then pairs up each scene's two medians by
 * name and prints engine time over library time.
 */
#include "PhysicsHarness.h"

#include <cstdio>
#include <string>

#include "MedianReporter.h"

namespace nitro::bench {

int runAgainstLibrary(int argc, char** argv, const char* library,
                      std::initializer_list<const char*> scenes) {
    Log::setConsoleEnabled(false);
    initializeRepeated(argc, argv);
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char* scene : scenes) {
        std::string e = std::string("BM_") + scene + "_Engine",
                    b = std::string("BM_") + scene + "_" + library;
        const double engine = reporter.median(e), direct = reporter.median(b);
        // A scene gets no line unless both medians are positive, which also keeps zero out of the
        // division. The remaining scenes are still printed.
        if (engine <= 0 || direct <= 0) continue;
        std::printf(
            "%s: engine step %.1f us, %s step %.1f us, ratio %.2f (target <= 1.30; medians of "
            "%zu and %zu runs)\n",
            scene, engine, library, direct, engine / direct, reporter.repetitions(e),
            reporter.repetitions(b));
    }
    benchmark::Shutdown();
    return 0;
}

}  // namespace nitro::bench
