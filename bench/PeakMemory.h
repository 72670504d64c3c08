#pragma once

#include <sys/resource.h>

// The process's peak resident memory so far, in MiB (the benchmarks report
// it as a counter beside their times).
inline double PeakMemoryMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}
