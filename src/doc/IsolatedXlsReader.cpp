#include "IsolatedXlsReader.h"

#include "XlsReader.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define SKED_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SKED_ADDRESS_SANITIZER 1
#endif
#endif

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kChildFailed = 3;  // the child's exit code when it could not send its stream

#ifndef SKED_ADDRESS_SANITIZER
// Bytes of address space the process has mapped, from /proc/self/statm; 0
// when unknown. Read with plain system calls: in the child of a process with
// other threads, stdio's locks may be held by a thread that no longer exists.
std::size_t MappedBytes()
{
    const int fd = ::open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    char text[128] = {};
    const ssize_t got = ::read(fd, text, sizeof text - 1);
    ::close(fd);
    std::size_t pages = 0;
    for (ssize_t i = 0; i < got && text[i] >= '0' && text[i] <= '9'; ++i)
        pages = pages * 10 + static_cast<std::size_t>(text[i] - '0');
    return pages * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}
#endif

void LimitChild(const ChildReadLimits& limits)
{
    const rlimit noCore{0, 0};  // a crash on a damaged file leaves no core file behind
    ::setrlimit(RLIMIT_CORE, &noCore);
    const auto cpu = static_cast<rlim_t>(limits.cpuSeconds);
    const rlimit cpuLimit{cpu, cpu + 1};
    ::setrlimit(RLIMIT_CPU, &cpuLimit);
#ifndef SKED_ADDRESS_SANITIZER
    // The limit counts what the child inherited (a GUI maps far more than a
    // CLI), so it is set relative to that. AddressSanitizer reserves
    // terabytes of shadow memory and then maps more as it goes: under it the
    // child has no memory limit, and the CPU and wall-time limits still hold.
    const auto memory = static_cast<rlim_t>(MappedBytes() + limits.memoryBytes);
    const rlimit memoryLimit{memory, memory};
    ::setrlimit(RLIMIT_AS, &memoryLimit);
#endif
}

}  // namespace

// The child must neither write into the program's terminal nor run a crash
// handler the program installed: its standard streams go to /dev/null and
// the signals that end it take their default action.
void DetachChild()
{
    const int null = ::open("/dev/null", O_RDWR);
    if (null >= 0) {
        for (int fd = 0; fd <= 2; ++fd)
            ::dup2(null, fd);
        if (null > 2)
            ::close(null);
    }
    for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGPIPE, SIGXCPU, SIGTERM, SIGINT})
        ::signal(sig, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
}

namespace {

bool WriteAll(int fd, const std::string& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0)
            return false;
        done += static_cast<std::size_t>(wrote);
    }
    return true;
}

// Never returns: _exit skips the atexit handlers and destructors, which
// belong to the program that forked.
[[noreturn]] void RunChild(int writeEnd, const std::string& path, const ChildReadWork& work,
                           const ChildReadLimits& limits)
{
    DetachChild();
    LimitChild(limits);
    std::string bytes;
    try {
        bytes = work(path);
    } catch (...) {
        // Allocation under the memory limit is the expected way here.
        ::_exit(kChildFailed);
    }
    const bool sent = WriteAll(writeEnd, bytes);
    ::close(writeEnd);
    ::_exit(sent ? 0 : kChildFailed);
}

// Reads until the child closes its end. False on time-out, on more bytes
// than a stream may have, or on a read error.
bool ReadUntilEnd(int readEnd, Clock::time_point deadline, std::string& bytes)
{
    char buffer[65536];
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0)
            return false;
        pollfd waiting{readEnd, POLLIN, 0};
        const int ready = ::poll(&waiting, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return false;
        const ssize_t got = ::read(readEnd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return got == 0;
        bytes.append(buffer, static_cast<std::size_t>(got));
        if (bytes.size() > CWorkbookStream::kMaxBytes)
            return false;
    }
}

// The child's wait status; -1 when it cannot be had.
int Reap(pid_t child)
{
    int status = 0;
    while (::waitpid(child, &status, 0) < 0)
        if (errno != EINTR)
            return -1;
    return status;
}

std::string SystemProblem(const char* what)
{
    return std::string(what) + " (" + std::strerror(errno) + ")";
}

std::string ReadAndEncode(const std::string& path)
{
    WorkbookReadOutcome outcome;
    outcome.read = ReadXlsWorkbook(path, outcome.book, outcome.error);
    return CWorkbookStream::Encode(outcome);
}

}  // namespace

bool ReadInChildProcess(const std::string& path, const ChildReadWork& work, const ChildReadLimits& limits,
                        WorkbookReadOutcome& outcome, std::string& error)
{
    outcome = WorkbookReadOutcome{};
    int ends[2];
    // Close-on-exec: a thread of the program that starts another program
    // meanwhile must not hand it our pipe, or the end of file never comes.
    if (::pipe2(ends, O_CLOEXEC) != 0) {
        error = WorkbookReadFailure(path, SystemProblem("无法启动读取进程"));
        return false;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ends[0]);
        RunChild(ends[1], path, work, limits);
    }
    if (child < 0) {
        error = WorkbookReadFailure(path, SystemProblem("无法启动读取进程"));
        ::close(ends[0]);
        ::close(ends[1]);
        return false;
    }
    ::close(ends[1]);
    std::string bytes;
    const auto deadline = Clock::now() + std::chrono::milliseconds(limits.timeoutMilliseconds);
    const bool complete = ReadUntilEnd(ends[0], deadline, bytes);
    ::close(ends[0]);
    if (!complete)
        ::kill(child, SIGKILL);
    const int status = Reap(child);
    const bool exitedCleanly = status >= 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!complete || !exitedCleanly || !CWorkbookStream::Decode(bytes, outcome)) {
        error = WorkbookReadFailure(path, "文件已损坏，无法读取");
        return false;
    }
    return true;
}

bool ReadXlsWorkbookIsolated(const std::string& path, CWorkbook& out, std::string& error)
{
    out.sheets.clear();
    // Checked here too, so that a FIFO or a device is said at once rather
    // than costing the child's whole time limit.
    if (const std::string problem = WorkbookPathProblem(path); !problem.empty()) {
        error = WorkbookReadFailure(path, problem);
        return false;
    }
    WorkbookReadOutcome outcome;
    if (!ReadInChildProcess(path, ReadAndEncode, ChildReadLimits{}, outcome, error))
        return false;
    if (!outcome.read) {
        error = std::move(outcome.error);
        return false;
    }
    out = std::move(outcome.book);
    return true;
}
