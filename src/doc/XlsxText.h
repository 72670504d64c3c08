#pragma once

#include <string>
#include <string_view>

#include <pugixml.hpp>

// Small helpers over pugixml for the .xlsx parts; only the .xlsx reader's
// sources include this.
namespace xlsx {

// The name without its namespace prefix: "x:sheet" -> "sheet".
[[nodiscard]] inline std::string_view LocalName(std::string_view name)
{
    const std::size_t colon = name.find(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}
[[nodiscard]] inline std::string_view LocalName(const pugi::xml_node& node)
{
    return LocalName(node.name());
}

// The first child element with that local name; an empty node when none.
[[nodiscard]] inline pugi::xml_node Child(const pugi::xml_node& parent, std::string_view localName)
{
    for (const pugi::xml_node child : parent.children())
        if (LocalName(child) == localName)
            return child;
    return {};
}

// The text of a string item (<si>, or a cell's <is>): its own <t>, or the
// <t> of each rich-text run <r> in order. Phonetic runs (<rPh>) are skipped.
[[nodiscard]] inline std::string RichText(const pugi::xml_node& item)
{
    std::string text;
    for (const pugi::xml_node child : item.children()) {
        if (LocalName(child) == "t")
            text += child.text().get();
        else if (LocalName(child) == "r")
            text += Child(child, "t").text().get();
    }
    return text;
}

}  // namespace xlsx
