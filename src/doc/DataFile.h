#pragma once

#include <string>
#include <string_view>
#include <vector>

class CSchool;

// One lesson line of a data file, resolved against a school.
struct DataFileLesson {
    int grade = 0;
    int classIndex = 0;
    int row = 0;
    int day = 0;
    std::string lesson;
    bool locked = false;
};

// A line of a data file that could not be read: its 1-based number and text.
struct DataFileLine {
    int number = 0;
    std::string text;
};

// The timetable data file ("pkdata.txt" and its backups): a header giving
// the school's shape, then one line per non-empty cell. Everything here
// works on strings, so the document decides what touches the disk.
class CDataFile {
public:
    enum class Verdict {
        Lessons,     // the header fits the school; `lessons` holds the lines read
        Unreadable,  // not a data file of this form (a grade line without "=")
        Mismatch,    // the header gives another shape; `message` says which part
        NotText,     // bytes that are neither GB18030 nor UTF-8; `badLine` says where
    };

    struct Contents {
        Verdict verdict = Verdict::Unreadable;
        std::string message;  // the message-box text of a mismatch
        // NotText: the 1-based line of the first byte that is no text.
        // Unreadable: the grade line without "=", and `badText` its text.
        int badLine = 0;
        std::string badText;
        std::vector<DataFileLesson> lessons;
        // Lesson lines that cannot be read (damaged, or naming a grade,
        // class or period the school does not have): skipped, and said.
        std::vector<DataFileLine> damagedLines;
        // Well-formed lesson lines of a day beyond the school's week (only a
        // hand-edited file has them): ignored, as that day has no column,
        // but gone from the file the next write makes.
        int ignoredLines = 0;

        // Whether the next write of this file would drop any of its lines.
        [[nodiscard]] bool LinesLeftOut() const { return !damagedLines.empty() || ignoredLines > 0; }
    };

    // The file's text in UTF-8, every line ended by "\r\n".
    [[nodiscard]] static std::string Format(const CSchool& school);
    // Format encoded in GB18030 (GBK for every GBK character): the bytes
    // written to disk. False when a name is not valid UTF-8.
    [[nodiscard]] static bool Encode(const CSchool& school, std::string& bytes);

    // Reads a file's UTF-8 text against the school. Nothing is applied to
    // the school; lesson lines that do not fit it are left out and listed.
    // Empty lines are passed over.
    [[nodiscard]] static Contents Parse(std::string_view text, const CSchool& school);
    // The same from the file's bytes (GB18030, GBK, or UTF-8 with or without
    // a byte-order mark).
    [[nodiscard]] static Contents ParseBytes(std::string_view bytes, const CSchool& school);

    // One lesson line against the school; false when any part does not fit.
    [[nodiscard]] static bool ParseLessonLine(std::string_view line, const CSchool& school, DataFileLesson& out);
};
