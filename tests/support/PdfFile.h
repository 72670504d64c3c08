#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

// What a test reads back from a PDF file, through poppler-utils (installed
// by tools/install-deps.sh): its text as pdftotext extracts it, its page
// count and its fonts as pdfinfo and pdffonts report them.
inline std::string CommandOutput(const std::string& command)
{
    std::string output;
    if (FILE* pipe = ::popen((command + " 2>/dev/null").c_str(), "r")) {
        char buffer[4096];
        size_t read = 0;
        while ((read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
            output.append(buffer, read);
        ::pclose(pipe);
    }
    return output;
}

inline std::string PdfText(const std::filesystem::path& file)
{
    return CommandOutput("pdftotext '" + file.string() + "' -");
}

// The text of each page, [0] for page 1 (pdftotext ends each page with a
// form feed).
inline std::vector<std::string> PdfPageTexts(const std::filesystem::path& file)
{
    std::vector<std::string> pages;
    const std::string text = PdfText(file);
    for (size_t start = 0, end; (end = text.find('\f', start)) != std::string::npos; start = end + 1)
        pages.push_back(text.substr(start, end - start));
    return pages;
}

// -1 when pdfinfo cannot read the file.
inline int PdfPageCount(const std::filesystem::path& file)
{
    const std::string info = CommandOutput("pdfinfo '" + file.string() + "'");
    const size_t at = info.find("Pages:");
    return at == std::string::npos ? -1 : std::stoi(info.substr(at + 6));
}

// The "WxH pts" page size of page 1, e.g. "595.2 x 841.92 pts (A4)".
inline std::string PdfPageSize(const std::filesystem::path& file)
{
    const std::string info = CommandOutput("pdfinfo '" + file.string() + "'");
    const size_t at = info.find("Page size:");
    if (at == std::string::npos)
        return {};
    const size_t start = info.find_first_not_of(' ', at + 10);
    return info.substr(start, info.find('\n', start) - start);
}

inline std::string PdfFonts(const std::filesystem::path& file)
{
    return CommandOutput("pdffonts '" + file.string() + "'");
}
