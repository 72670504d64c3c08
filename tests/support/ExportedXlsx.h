#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "XlsxPackage.h"
#include "XlsxReader.h"

// An exported .xlsx read back for tests: the cells through the program's
// own reader, and the XML of the workbook and of each sheet (page setup,
// page breaks, links, header and footer), by sheet name.
struct ExportedXlsx {
    CWorkbook cells;
    pugi::xml_document workbook;
    std::vector<std::string> names;  // in tab order
    std::map<std::string, std::unique_ptr<pugi::xml_document>> sheets;

    // False with `problem` when the file or one of its parts cannot be read.
    bool Read(const std::string& path, std::string& problem)
    {
        if (!ReadXlsxWorkbook(path, cells, problem))
            return false;
        CXlsxPackage package;
        pugi::xml_document relationships;
        if (!package.OpenFile(path, problem) || !Load(package, "xl/workbook.xml", workbook, problem) ||
            !Load(package, "xl/_rels/workbook.xml.rels", relationships, problem))
            return false;
        for (const pugi::xml_node sheet : workbook.child("workbook").child("sheets").children("sheet")) {
            // The targets of the writer's relationships are relative to xl/.
            const pugi::xml_node relationship = relationships.child("Relationships").find_child_by_attribute(
                "Relationship", "Id", sheet.attribute("r:id").value());
            auto document = std::make_unique<pugi::xml_document>();
            if (!Load(package, std::string("xl/") + relationship.attribute("Target").value(), *document, problem))
                return false;
            names.push_back(sheet.attribute("name").value());
            sheets[names.back()] = std::move(document);
        }
        return true;
    }

    static bool Load(CXlsxPackage& package, const std::string& part, pugi::xml_document& document,
                     std::string& problem)
    {
        std::string bytes;
        if (!package.ReadPart(part, bytes, problem))
            return false;
        if (document.load_buffer(bytes.data(), bytes.size()))
            return true;
        problem = part + " is no XML";
        return false;
    }

    [[nodiscard]] pugi::xml_node Sheet(const std::string& name) const
    {
        const auto found = sheets.find(name);
        return found == sheets.end() ? pugi::xml_node() : found->second->child("worksheet");
    }

    // The 1-based rows before which a manual page break lies.
    [[nodiscard]] std::vector<int> PageBreaks(const std::string& name) const
    {
        std::vector<int> rows;
        for (const pugi::xml_node brk : Sheet(name).child("rowBreaks").children("brk"))
            rows.push_back(brk.attribute("id").as_int() + 1);
        return rows;
    }

    // The cells' text of a sheet by its tab name.
    [[nodiscard]] const CWorkbookSheet& Cells(const std::string& name) const
    {
        for (std::size_t i = 0; i < names.size(); ++i)
            if (names[i] == name)
                return cells.Sheet(static_cast<int>(i) + 1);
        return cells.Sheet(1);
    }
};
