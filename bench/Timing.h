#pragma once

#include <functional>
#include <vector>

// How a benchmark round is timed. Work that stays in this thread is timed by the thread's
// processor time (user and system), which the other processes of a shared machine do not
// inflate; work that waits for the disk or other processes by wall time; work up to a frame on
// the screen by the processor time of this process and of the X server (ScreenCpuMs).
enum class TClock { Cpu, Wall, Screen };

// The median time of fn in milliseconds over repeats rounds; prepare runs untimed before each.
double MedianMs(int repeats, const std::function<void()> &fn, const std::function<void()> &prepare = {},
                TClock clock = TClock::Cpu);

// One round of fn in milliseconds; prepare runs untimed before it.
double SampleMs(const std::function<void()> &fn, const std::function<void()> &prepare = {},
                TClock clock = TClock::Cpu);

double MedianOf(std::vector<double> values);
