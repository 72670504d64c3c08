#pragma once

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <sys/wait.h>

// One run of sked-cli: how it ended and what it printed.
struct CliResult {
    int code = -1;       // the exit code; -1 when it did not exit normally
    int signal = 0;      // the signal that ended it, or 0
    std::string out;     // stdout and stderr together
};

// Starts sked-cli with the arguments (already shell-quoted), stderr joined
// to stdout; the prefix goes before the program (e.g. "setpriv ..."). Read
// with Finish, so several runs can go on at once.
inline FILE* StartCli(const std::string& arguments, const std::string& prefix = "",
                      const std::string& program = SKED_CLI_PATH)
{
    const std::string command = prefix + " '" + program + "' " + arguments + " 2>&1";
    return popen(command.c_str(), "r");
}

inline CliResult FinishCli(FILE* pipe)
{
    CliResult result;
    if (!pipe)
        return result;
    std::array<char, 4096> buffer{};
    size_t read = 0;
    while ((read = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        result.out.append(buffer.data(), read);
    const int status = pclose(pipe);
    if (WIFEXITED(status))
        result.code = WEXITSTATUS(status);
    // The shell reports a child killed by a signal as 128 + the signal.
    if (WIFSIGNALED(status))
        result.signal = WTERMSIG(status);
    else if (result.code > 128)
        result.signal = result.code - 128;
    return result;
}

// One run with stdout and stderr apart: stderr goes through the file `errFile`, which is gone
// afterwards.
struct CliStreams {
    int code = -1;
    std::string out;
    std::string err;
};
inline CliStreams RunCliApart(const std::string& arguments, const std::filesystem::path& errFile,
                              const std::string& program = SKED_CLI_PATH)
{
    const std::string command = "'" + program + "' " + arguments + " 2>'" + errFile.string() + "'";
    const CliResult run = FinishCli(popen(command.c_str(), "r"));
    std::ifstream in(errFile, std::ios::binary);
    CliStreams streams{run.code, run.out, {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()}};
    std::filesystem::remove(errFile);
    return streams;
}

inline CliResult RunCliAs(const std::string& prefix, const std::string& arguments,
                          const std::string& program = SKED_CLI_PATH)
{
    return FinishCli(StartCli(arguments, prefix, program));
}
