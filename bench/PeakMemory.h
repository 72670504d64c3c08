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

// The peak resident memory of the largest child process ended so far, in
// MiB: the work done in a child (the Excel library's) is not in the
// process's own peak.
inline double PeakChildMemoryMiB()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}
