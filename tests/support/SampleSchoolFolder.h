#pragma once

#include <filesystem>
#include <string>

#include "CliRun.h"
#include "ScratchFolder.h"

// A scratch copy of the bundled sample school (its workbook and
// "pkdata.txt"), and sked-cli run on it.
class SampleSchoolFolder {
public:
    explicit SampleSchoolFolder(const std::string& prefix) : scratch(prefix) { Reset(); }

    // The folder as the sample school has it, whatever was written there.
    void Reset() const
    {
        const std::filesystem::path examples(SKED_EXAMPLES_DIR);
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        std::filesystem::copy_file(examples / "排课工作簿.xls", folder / "排课工作簿.xls");
        std::filesystem::copy_file(examples / "pkdata.txt", folder / "pkdata.txt");
    }

    [[nodiscard]] CliResult Run(const std::string& arguments) const
    {
        return RunCliAs("", "--folder '" + folder.string() + "' " + arguments);
    }
    // The same with stdout and stderr apart.
    [[nodiscard]] CliStreams RunApart(const std::string& arguments) const
    {
        return RunCliApart("--folder '" + folder.string() + "' " + arguments, folder.string() + ".stderr");
    }

    ScratchFolder scratch;
    const std::filesystem::path& folder = scratch.path;
};
