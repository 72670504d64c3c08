#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

// Reading back what a publication wrote: a file's text, the cells of a
// page's grid, and the events of an iCalendar file (RFC 5545 as far as the
// published calendars use it).
namespace published {

inline std::string ReadText(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The <td> cells of a page in order, each from "<td>" to "</td>".
inline std::vector<std::string> GridCells(const std::string& page)
{
    std::vector<std::string> cells;
    for (size_t at = page.find("<td>"); at != std::string::npos; at = page.find("<td>", at + 1))
        cells.push_back(page.substr(at + 4, page.find("</td>", at) - at - 4));
    return cells;
}

using Properties = std::multimap<std::string, std::string>;  // name (without parameters) -> value

struct Calendar {
    Properties header;  // the VCALENDAR's own properties
    std::vector<Properties> events;
};

// Checks the lines (CRLF, at most 75 octets, continuations start with a
// blank), unfolds them and gathers the events.
inline Calendar ParseCalendar(const std::string& text)
{
    Calendar calendar;
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < text.size()) {
        const size_t end = text.find("\r\n", at);
        EXPECT_NE(end, std::string::npos) << "a line without CRLF";
        if (end == std::string::npos)
            break;
        const std::string line = text.substr(at, end - at);
        EXPECT_LE(line.size(), 75U) << line;
        EXPECT_EQ(line.find('\n'), std::string::npos);
        if (!line.empty() && line[0] == ' ' && !lines.empty())
            lines.back() += line.substr(1);
        else
            lines.push_back(line);
        at = end + 2;
    }
    EXPECT_EQ(lines.front(), "BEGIN:VCALENDAR");
    EXPECT_EQ(lines.back(), "END:VCALENDAR");
    Properties* current = &calendar.header;
    for (const std::string& line : lines) {
        if (line == "BEGIN:VEVENT") {
            calendar.events.emplace_back();
            current = &calendar.events.back();
        } else if (line == "END:VEVENT") {
            current = &calendar.header;
        } else {
            const size_t colon = line.find(':');
            const std::string name = line.substr(0, std::min(colon, line.find(';')));
            current->emplace(name, colon == std::string::npos ? "" : line.substr(colon + 1));
        }
    }
    return calendar;
}

inline std::string Value(const Properties& properties, const std::string& name)
{
    const auto found = properties.find(name);
    return found == properties.end() ? "" : found->second;
}

}  // namespace published
