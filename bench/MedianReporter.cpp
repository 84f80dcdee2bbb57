#include "MedianReporter.h"

#include <algorithm>
#include <cstdio>

#include <unistd.h>

namespace nitro::bench {

void initializeRepeated(int argc, char** argv, int repetitions) {
    // The library keeps pointers into the argument list: it must outlive the run.
    static std::vector<std::string> defaults;
    static std::vector<char*> args;
    defaults = {"--benchmark_repetitions=" + std::to_string(repetitions),
                "--benchmark_enable_random_interleaving=true"};
    args.clear();
    args.push_back(argv[0]);
    // The defaults go first: a later flag of the same name wins.
    for (std::string& d : defaults) args.push_back(d.data());
    for (int i = 1; i < argc; ++i) args.push_back(argv[i]);
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
}

// Coloured on a terminal only, as the library's own console output.
MedianReporter::MedianReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_Color : OO_None) {}

void MedianReporter::ReportRuns(const std::vector<Run>& runs) {
    for (const Run& r : runs) {
        if (r.error_occurred) continue;
        const std::string& name = r.run_name.function_name;
        if (r.run_type == Run::RT_Iteration && r.iterations > 0)
            times_[name].push_back(r.GetAdjustedRealTime());
        else if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median")
            reportedMedians_[name] = r.GetAdjustedRealTime();
    }
    ConsoleReporter::ReportRuns(runs);
}

double MedianReporter::median(const std::string& name) const {
    auto it = times_.find(name);
    if (it == times_.end() || it->second.empty()) {
        auto m = reportedMedians_.find(name);
        return m == reportedMedians_.end() ? 0 : m->second;
    }
    std::vector<double> t = it->second;
    std::sort(t.begin(), t.end());
    const size_t n = t.size();
    return n % 2 ? t[n / 2] : (t[n / 2 - 1] + t[n / 2]) / 2;
}

size_t MedianReporter::repetitions(const std::string& name) const {
    auto it = times_.find(name);
    return it == times_.end() ? 0 : it->second.size();
}

}  // namespace nitro::bench
