/*
 * Runs a benchmark round between an untimed preparation and a reading of the chosen clock, and
 * collects the rounds into a median. MedianMs calls SampleMs once per round, then MedianOf.
 */
#include "Timing.h"

#include "ScreenFrame.h"

#include <QElapsedTimer>

#include <algorithm>
#include <ctime>
#include <vector>

namespace {

double ThreadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

} // namespace

double SampleMs(const std::function<void()> &fn, const std::function<void()> &prepare, TClock clock)
{
    // Preparation runs before the timer and clocks are read, so its cost never enters the sample.
    if (prepare)
        prepare();
    QElapsedTimer timer;
    timer.start();
    const double cpu = ThreadCpuMs();
    const double screen = clock == TClock::Screen ? ScreenCpuMs() : 0;
    fn();
    return clock == TClock::Cpu    ? ThreadCpuMs() - cpu
           : clock == TClock::Wall ? double(timer.nsecsElapsed()) / 1e6
                                   : ScreenCpuMs() - screen;
}

double MedianOf(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    // Returns the upper middle for even counts: of 4 sorted values, index 2, the third, is
    // returned. At least one value is needed.
    return values[values.size() / 2];
}

double MedianMs(int repeats, const std::function<void()> &fn, const std::function<void()> &prepare, TClock clock)
{
    std::vector<double> times;
    for (int i = 0; i < repeats; ++i)
        times.push_back(SampleMs(fn, prepare, clock));
    return MedianOf(times);
}
