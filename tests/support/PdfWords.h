#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "PdfFile.h"

// The words of a PDF file with their boxes, page by page, as
// `pdftotext -bbox` finds them (points, y growing downwards).
struct PdfWord {
    std::string text;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    [[nodiscard]] double Height() const { return yMax - yMin; }
    // Whether the two boxes share more than `slack` points each way.
    [[nodiscard]] bool Overlaps(const PdfWord& other, double slack = 0.3) const
    {
        return std::min(xMax, other.xMax) - std::max(xMin, other.xMin) > slack &&
               std::min(yMax, other.yMax) - std::max(yMin, other.yMin) > slack;
    }
};

struct PdfPageWords {
    double width = 0, height = 0;
    std::vector<PdfWord> words;  // in the order pdftotext reads them
};

namespace pdfwords {

inline double Attribute(const std::string& tag, const std::string& name)
{
    const size_t at = tag.find(name + "=\"");
    return at == std::string::npos ? 0.0 : std::stod(tag.substr(at + name.size() + 2));
}

// pdftotext writes &amp; &lt; &gt; &quot; &apos; in the words.
inline std::string Unescaped(std::string text)
{
    const std::pair<const char*, const char*> entities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
    for (const auto& [entity, plain] : entities)
        for (size_t at = text.find(entity); at != std::string::npos; at = text.find(entity, at + 1))
            text.replace(at, std::string(entity).size(), plain);
    return text;
}

}  // namespace pdfwords

inline std::vector<PdfPageWords> PdfWordBoxes(const std::filesystem::path& file)
{
    const std::string xml = CommandOutput("pdftotext -bbox '" + file.string() + "' -");
    std::vector<PdfPageWords> pages;
    for (size_t at = xml.find('<'); at != std::string::npos; at = xml.find('<', at + 1)) {
        const size_t close = xml.find('>', at);
        if (close == std::string::npos)
            break;
        const std::string tag = xml.substr(at, close - at + 1);
        if (tag.rfind("<page ", 0) == 0) {
            pages.push_back({pdfwords::Attribute(tag, "width"), pdfwords::Attribute(tag, "height"), {}});
        } else if (tag.rfind("<word ", 0) == 0 && !pages.empty()) {
            const size_t end = xml.find("</word>", close);
            PdfWord word{pdfwords::Unescaped(xml.substr(close + 1, end - close - 1)), pdfwords::Attribute(tag, "xMin"),
                         pdfwords::Attribute(tag, "yMin"), pdfwords::Attribute(tag, "xMax"),
                         pdfwords::Attribute(tag, "yMax")};
            pages.back().words.push_back(word);
        }
    }
    return pages;
}
