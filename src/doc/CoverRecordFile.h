#pragma once

#include <ctime>
#include <string>
#include <vector>

#include "CoverFile.h"
#include "CoverRecord.h"

class CSchool;
class CTermCalendar;

// The school's "调代课.txt" and the record it holds. A file with lines that
// cannot be read still gives the rest; it is then copied into "pkdatabak"
// before the first write replaces it, and so is the file as it was before
// the first write of each day. A file that exists but cannot be read at all
// is never written over.
class CCoverRecordFile {
public:
    // Reads the folder's file (a missing one is an empty record). Returns
    // the messages to show: none for a file read whole.
    std::vector<std::string> Read(const std::string& folder, const CSchool& school, const CTermCalendar& calendar);
    // Writes the record atomically; false with `problem` when it could not.
    bool Write(const CSchool& school, const CTermCalendar& calendar, std::time_t now, std::string& problem);
    void Forget();

    [[nodiscard]] std::string Path() const { return folder + coverfile::kFileName; }

    CCoverRecord record;

private:
    bool KeepOldFile(std::time_t now, std::string& problem);
    [[nodiscard]] bool KeptToday(std::time_t now) const;

    std::string folder;
    std::string refusal;  // why the file may not be written: it exists and could not be read
    bool keepBeforeWrite = false;
    bool damaged = false;  // lines were left out when it was read
};
