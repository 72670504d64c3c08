#pragma once

#include "Workbook.h"
#include "WorkbookStream.h"

#include <cstddef>
#include <functional>
#include <string>

// Bounds on the child process that reads a workbook. A damaged file can send
// FreeXL into a crash, a loop or a huge allocation; these turn each into a
// child that ends, which the program reports. The largest school's workbook
// reads in a fraction of a second and a few megabytes, so the defaults
// leave a wide margin for a slow machine.
struct ChildReadLimits {
    int timeoutMilliseconds = 10000;       // wall time until the child is killed
    int cpuSeconds = 5;
    std::size_t memoryBytes = std::size_t{256} << 20;  // address space beyond what is mapped at fork
};

// The child's whole job: the stream it hands back for `path`. It runs in the
// forked child only, with the standard streams on /dev/null.
using ChildReadWork = std::function<std::string(const std::string& path)>;

// Runs `work` in a child process within `limits` and decodes what it sends.
// True when the child exited normally after sending one well-formed stream:
// `outcome` then holds the workbook or the child's own failure message.
// False, with `error` naming the file and saying it is damaged, when the
// child died by a signal, ran out of time, exited non-zero or sent anything
// else; false with the system's reason when no child could be started.
[[nodiscard]] bool ReadInChildProcess(const std::string& path, const ChildReadWork& work,
                                      const ChildReadLimits& limits, WorkbookReadOutcome& outcome,
                                      std::string& error);

// Called first in a forked child that runs a library: its standard streams
// go to /dev/null, so the library's own lines never reach the program's
// terminal, and the signals that end it take their default action, so no
// crash handler of the program runs in it.
void DetachChild();

// ReadXlsWorkbook, run in a child process so that a file that crashes the
// library costs a message, not the program. Same contract as ReadXlsWorkbook.
[[nodiscard]] bool ReadXlsWorkbookIsolated(const std::string& path, CWorkbook& out, std::string& error);
