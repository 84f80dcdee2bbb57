/*
 * Collects frame timings in a bounded queue that record fills and take empties.
 */
#include "WebFrameTimes.h"

#include <deque>
#include <utility>

#include "core/Text.h"

namespace nitro {

namespace {

std::deque<std::pair<double, double>> gFrames;  // interval, work
// Negative until the first frame, which has no earlier start to measure from. take leaves it
// alone, so the next interval stays right.
double gLastStart = -1;

}  // namespace

void WebFrameTimes::record(double started, double ended) {
    if (gLastStart >= 0) {
        gFrames.emplace_back(started - gLastStart, ended - started);
        if (gFrames.size() > kKept) gFrames.pop_front();
    }
    gLastStart = started;
}

std::string WebFrameTimes::take() {
    std::string out;
    for (const auto& [interval, work] : gFrames) {
        if (!out.empty()) out += ';';
        out += str(interval, " ", work);
    }
    gFrames.clear();
    return out;
}

}  // namespace nitro
