#include "DataFile.h"

#include <algorithm>
#include <optional>

#include "GbkCodec.h"
#include "School.h"
#include "Text.h"

namespace {

constexpr std::string_view kHeader = "----排课表数据----";
constexpr std::string_view kGradeCountKey = "年级数=";
constexpr std::string_view kClassCountKey = "年级班数=";
constexpr std::string_view kMorningKey = "上午课数=";
constexpr std::string_view kEarlyKey = "含早自习课数: ";
constexpr std::string_view kAfternoonKey = "下午课数=";
constexpr std::string_view kEveningKey = "含晚自习课数: ";
constexpr std::string_view kDaysKey = "每星期上课天数=";
constexpr std::string_view kSeparator = "----以下为 排课情况---- ";
constexpr std::string_view kEarlyStudy = "早自习";
constexpr std::string_view kEveningStudy = "晚自习";
constexpr std::string_view kClassMark = "班";
constexpr std::string_view kPeriodOpen = "第";
constexpr std::string_view kPeriodClose = "节";
constexpr std::string_view kEol = "\r\n";

constexpr std::string_view kWrongGradeCount = "年级数不对";
constexpr std::string_view kWrongClassCount = "班级数不对";
constexpr std::string_view kWrongPeriodCounts = "课时数不对";
constexpr std::string_view kWrongDayCount = "每星期上课天数不对";

// Lines without their ends; a file may end its lines with CRLF or LF alone.
std::vector<std::string_view> SplitLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

// Bytes of the UTF-8 character that starts the text (0 for an empty text).
size_t FirstCharLength(std::string_view text)
{
    if (text.empty())
        return 0;
    const auto lead = static_cast<unsigned char>(text.front());
    const size_t length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    return std::min(length, text.size());
}

// The whole number written after `key`; none when the key is missing.
std::optional<int> NumberAfter(std::string_view line, std::string_view key)
{
    const size_t at = line.find(key);
    if (at == std::string_view::npos)
        return std::nullopt;
    return sked::ReadLeadingInt(line.substr(at + key.size()));
}

bool CountsMatch(std::string_view line, std::string_view totalKey, int total, std::string_view studyKey, int study)
{
    const std::optional<int> fileTotal = NumberAfter(line, totalKey);
    const std::optional<int> fileStudy = NumberAfter(line, studyKey);
    return fileTotal == total && fileStudy == study;
}

std::string PeriodPart(const std::string& label)
{
    if (label == "早")
        return " 早自习: ";
    if (label == "晚")
        return " 晚自习: ";
    return " 第" + label + "节: ";
}

// The grade a lesson line names, and the rest of the line after the name
// and its space. The writer puts the grade name and a space first, so the
// longest name that begins the line that way is the line's grade: 十一年级
// is never taken for 一年级. A line no name begins like that falls back to
// the first grade whose name occurs anywhere in it.
int FindGrade(std::string_view line, const CSchool& school, std::string_view& rest)
{
    const int grades = std::min(school.gradeCount, static_cast<int>(school.gradeNames.size()));
    int best = -1;
    size_t bestLength = 0;
    for (int g = 0; g < grades; ++g) {
        const std::string& name = school.gradeNames[static_cast<size_t>(g)];
        if (name.empty() || name.size() <= bestLength)
            continue;
        if (line.size() > name.size() && line.starts_with(name) && line[name.size()] == ' ') {
            best = g;
            bestLength = name.size();
        }
    }
    if (best >= 0) {
        rest = line.substr(bestLength + 1);
        return best;
    }
    for (int g = 0; g < grades; ++g) {
        const std::string& name = school.gradeNames[static_cast<size_t>(g)];
        if (!name.empty() && sked::Contains(line, name)) {
            rest = line.substr(std::min(line.size(), name.size() + 1));
            return g;
        }
    }
    return -1;
}

// The day a lesson line names, taking the rest after the day name and its
// space. The writer puts the day name right after the class, so a day name
// there wins over one that a lesson text might contain.
int FindDay(std::string_view& rest)
{
    int day = -1;
    size_t at = 0;
    for (int d = 0; d < static_cast<int>(sked::kDayNames.size()) && day < 0; ++d)
        if (rest.starts_with(sked::kDayNames[static_cast<size_t>(d)]))
            day = d;
    for (int d = 0; d < static_cast<int>(sked::kDayNames.size()) && day < 0; ++d) {
        at = rest.find(sked::kDayNames[static_cast<size_t>(d)]);
        if (at != std::string_view::npos)
            day = d;
    }
    if (day < 0)
        return -1;
    rest.remove_prefix(at + sked::kDayNames[static_cast<size_t>(day)].size());
    if (rest.starts_with(' '))
        rest.remove_prefix(1);
    return day;
}

// The period label at the start of the rest ("早", "晚", or whatever stands
// between "第" and "节": 3, 10, 早1, 晚2), taking the period part off.
std::optional<std::string> TakePeriodLabel(std::string_view& rest)
{
    if (rest.starts_with(kEarlyStudy)) {
        rest.remove_prefix(kEarlyStudy.size());
        return std::string("早");
    }
    if (rest.starts_with(kEveningStudy)) {
        rest.remove_prefix(kEveningStudy.size());
        return std::string("晚");
    }
    if (!rest.starts_with(kPeriodOpen))
        return std::nullopt;
    const size_t close = rest.find(kPeriodClose, kPeriodOpen.size());
    if (close == std::string_view::npos || close == kPeriodOpen.size())
        return std::nullopt;
    std::string label(rest.substr(kPeriodOpen.size(), close - kPeriodOpen.size()));
    rest.remove_prefix(close + kPeriodClose.size());
    return label;
}

}  // namespace

std::string CDataFile::Format(const CSchool& school)
{
    std::string text;
    auto line = [&text](std::string_view content) {
        text += content;
        text += kEol;
    };
    line(kHeader);
    line(std::string(kGradeCountKey) + std::to_string(school.gradeCount));
    for (int g = 0; g < school.gradeCount && g < static_cast<int>(school.gradeNames.size()); ++g)
        line(school.gradeNames[static_cast<size_t>(g)] + std::string(kClassCountKey) +
             std::to_string(school.ClassCount(g)));
    line(std::string(kMorningKey) + std::to_string(school.morningLessons) + " (" + std::string(kEarlyKey) +
         std::to_string(school.earlyStudyCount) + ")");
    line(std::string(kAfternoonKey) + std::to_string(school.afternoonLessons) + " (" +
         std::string(kEveningKey) + std::to_string(school.eveningStudyCount) + ")");
    line(std::string(kDaysKey) + std::to_string(school.daysPerWeek) + " ");
    line(kSeparator);

    const int rows = std::min({school.PeriodCount(), static_cast<int>(CClassTable::kMaxRows),
                               static_cast<int>(school.periodLabels.size())});
    const int days = std::min(school.daysPerWeek, static_cast<int>(CClassTable::kMaxDays));
    for (int g = 0; g < school.gradeCount && g < static_cast<int>(school.gradeNames.size()); ++g)
        for (int c = 0; c < school.ClassCount(g); ++c) {
            const CClassTable* table = school.ClassTable(g, c);
            if (!table)
                continue;
            const std::string classPart =
                school.gradeNames[static_cast<size_t>(g)] + " " + std::to_string(c + 1) + "班 ";
            for (int row = 0; row < rows; ++row)
                for (int day = 0; day < days; ++day) {
                    const ClassCell& cell = table->Cell(row, day);
                    if (cell.Lesson().empty())
                        continue;
                    line(classPart + std::string(sked::kDayNames[static_cast<size_t>(day)]) +
                         PeriodPart(school.periodLabels[static_cast<size_t>(row)]) + cell.Lesson() +
                         (cell.Locked() ? " 1" : " 0"));
                }
        }
    return text;
}

bool CDataFile::Encode(const CSchool& school, std::string& bytes)
{
    std::optional<std::string> encoded = sked::Utf8ToGb18030(Format(school));
    if (!encoded)
        return false;
    bytes = std::move(*encoded);
    return true;
}

namespace {

enum class LineRead { Lesson, BeyondWeek, Damaged };

// A lesson text no workbook gives: one with a control character (the line
// end of a line a damaged byte joined to the next), or one that holds a day
// name and a period part as a lesson line does (the same without the CR).
// Taken for a lesson, it would hide the lesson of the line swallowed.
bool HoldsAnotherLine(std::string_view lesson)
{
    for (const char c : lesson)
        if ((static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == 0x7F)
            return true;
    for (const std::string_view day : sked::kDayNames)
        for (size_t at = lesson.find(day); at != std::string_view::npos; at = lesson.find(day, at + 1)) {
            std::string_view after = lesson.substr(at + day.size());
            if (after.starts_with(' '))
                after.remove_prefix(1);
            if (TakePeriodLabel(after) && after.starts_with(':'))
                return true;
        }
    return false;
}

LineRead ReadLessonLine(std::string_view line, const CSchool& school, DataFileLesson& out)
{
    std::string_view rest;
    const int grade = FindGrade(line, school, rest);
    if (grade < 0)
        return LineRead::Damaged;

    const size_t classMark = rest.find(kClassMark);
    if (classMark == std::string_view::npos || classMark == 0)
        return LineRead::Damaged;
    const int classIndex = sked::ReadLeadingInt(rest.substr(0, classMark)) - 1;
    if (classIndex < 0 || classIndex >= school.ClassCount(grade) || !school.ClassTable(grade, classIndex))
        return LineRead::Damaged;
    rest.remove_prefix(classMark + kClassMark.size());
    rest.remove_prefix(FirstCharLength(rest));  // the space after "班"

    const int day = FindDay(rest);
    if (day < 0)
        return LineRead::Damaged;
    // A hand-edited day beyond the school's week has no visible column: the
    // line is ignored, once the rest of it proves it is no damaged one.
    const bool beyondWeek = day >= school.daysPerWeek;

    const std::optional<std::string> label = TakePeriodLabel(rest);
    if (!label)
        return LineRead::Damaged;
    int row = -1;
    const int rows = std::min({school.PeriodCount(), static_cast<int>(CClassTable::kMaxRows),
                               static_cast<int>(school.periodLabels.size())});
    for (int k = 0; k < rows; ++k)
        if (school.periodLabels[static_cast<size_t>(k)] == *label)
            row = k;  // the last row of that label
    if (row < 0)
        return LineRead::Damaged;

    // The lesson runs from after the space that follows the period part to
    // the line's last space, so a subject with a space in it survives; the
    // lock flag is what follows that last space.
    const size_t lessonStart = rest.find(' ');
    if (lessonStart == std::string_view::npos)
        return LineRead::Damaged;
    rest.remove_prefix(lessonStart + 1);
    const size_t lockStart = rest.rfind(' ');
    if (lockStart == std::string_view::npos)
        return LineRead::Damaged;

    if (HoldsAnotherLine(rest.substr(0, lockStart)))
        return LineRead::Damaged;
    if (beyondWeek)
        return LineRead::BeyondWeek;
    out.grade = grade;
    out.classIndex = classIndex;
    out.row = row;
    out.day = day;
    out.lesson = std::string(rest.substr(0, lockStart));
    out.locked = rest.substr(lockStart + 1).starts_with("1");  // the character after the space decides
    return LineRead::Lesson;
}

bool IsBlank(std::string_view line)
{
    return line.find_first_not_of(" \t") == std::string_view::npos;
}

}  // namespace

bool CDataFile::ParseLessonLine(std::string_view line, const CSchool& school, DataFileLesson& out)
{
    return ReadLessonLine(line, school, out) == LineRead::Lesson;
}

CDataFile::Contents CDataFile::Parse(std::string_view text, const CSchool& school)
{
    Contents contents;
    const std::vector<std::string_view> lines = SplitLines(text);
    // A short file reads as empty lines, so its header cannot match a school.
    auto lineAt = [&lines](size_t index) { return index < lines.size() ? lines[index] : std::string_view(); };
    auto mismatch = [&contents](std::string_view message) {
        contents.verdict = Verdict::Mismatch;
        contents.message = std::string(message);
        return contents;
    };

    // Line 0 is the fixed header: not checked.
    const std::string gradeLine = sked::ReplaceAll(std::string(lineAt(1)), kGradeCountKey, "");
    if (sked::ReadLeadingInt(gradeLine) != school.gradeCount)
        return mismatch(kWrongGradeCount);

    const size_t grades = static_cast<size_t>(std::max(school.gradeCount, 0));
    for (size_t g = 0; g < grades; ++g) {
        const std::string_view line = lineAt(2 + g);
        const size_t equals = line.find('=');
        if (equals == std::string_view::npos || equals == 0) {
            contents.verdict = Verdict::Unreadable;
            contents.badLine = static_cast<int>(3 + g);
            contents.badText = std::string(line);
            return contents;
        }
        // The grade name in front of "=" is not compared: only the shape counts.
        if (sked::ReadLeadingInt(line.substr(equals + 1)) != school.ClassCount(static_cast<int>(g)))
            return mismatch(kWrongClassCount);
    }

    if (!CountsMatch(lineAt(2 + grades), kMorningKey, school.morningLessons, kEarlyKey, school.earlyStudyCount) ||
        !CountsMatch(lineAt(3 + grades), kAfternoonKey, school.afternoonLessons, kEveningKey,
                     school.eveningStudyCount))
        return mismatch(kWrongPeriodCounts);

    const std::string daysLine = sked::ReplaceAll(std::string(lineAt(4 + grades)), kDaysKey, "");
    if (sked::ReadLeadingInt(daysLine) != school.daysPerWeek)
        return mismatch(kWrongDayCount);

    // Line 5 + grades is the separator: not checked.
    for (size_t i = 6 + grades; i < lines.size(); ++i) {
        DataFileLesson lesson;
        switch (ReadLessonLine(lines[i], school, lesson)) {
        case LineRead::Lesson:
            contents.lessons.push_back(std::move(lesson));
            break;
        case LineRead::BeyondWeek:
            ++contents.ignoredLines;
            break;
        case LineRead::Damaged:
            if (!IsBlank(lines[i]))
                contents.damagedLines.push_back({static_cast<int>(i + 1), std::string(lines[i])});
            break;
        }
    }
    contents.verdict = Verdict::Lessons;
    return contents;
}

CDataFile::Contents CDataFile::ParseBytes(std::string_view bytes, const CSchool& school)
{
    size_t badOffset = 0;
    const std::optional<std::string> text = sked::DecodeTextFile(bytes, &badOffset);
    if (!text) {
        Contents contents;
        contents.verdict = Verdict::NotText;
        const std::string_view before = bytes.substr(0, std::min(badOffset, bytes.size()));
        contents.badLine = 1 + static_cast<int>(std::count(before.begin(), before.end(), '\n'));
        return contents;
    }
    return Parse(*text, school);
}
