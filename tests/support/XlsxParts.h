/*
 * Builds a small .xlsx in memory as a map from zip entry name to its bytes, so a test can edit,
 * replace or drop any entry before writing. Workbook fills in the package relationships, the
 * workbook listing one sheet per given sheetData, its relationships, the worksheets and a
 * shared-strings part. Write then packs every entry into a zip with libzip, optionally AES-256
 * encrypted, and reports whether the archive was closed without error.
 */
#pragma once

#include <map>
#include <string>
#include <vector>

#include <zip.h>

// The parts of a small .xlsx written by hand, to make exactly the file a
// test needs (a missing part, a bad cell), and the zip written from them.
struct XlsxParts {
    // Keys are entry paths inside the zip. Being a std::map, the entries are added to the archive
    // in name order.
    std::map<std::string, std::string> parts;

    // A workbook of the sheets given as the XML of their <sheetData>, with
    // the shared strings given.
    static XlsxParts Workbook(const std::vector<std::string>& sheetData, const std::vector<std::string>& shared = {})
    {
        XlsxParts book;
        const std::string main = R"(xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main")";
        const std::string rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
        book.parts["_rels/.rels"] = R"(<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type=")" +
                                    rel + R"(/officeDocument" Target="xl/workbook.xml"/></Relationships>)";
        std::string sheets, relationships;
        // Sheets are numbered from 1: the second sheetData gives sheet "S2" with r:id "rId2", its
        // relationship "rId2", and the part xl/worksheets/sheet2.xml. The workbook's r:id and the
        // relationship Id must agree for the sheet to be found.
        for (size_t i = 1; i <= sheetData.size(); ++i) {
            const std::string n = std::to_string(i);
            sheets += "<sheet name=\"S" + n + "\" sheetId=\"" + n + "\" r:id=\"rId" + n + "\"/>";
            relationships += "<Relationship Id=\"rId" + n + "\" Type=\"" + rel + "/worksheet\" Target=\"worksheets/sheet" +
                             n + ".xml\"/>";
            book.parts["xl/worksheets/sheet" + n + ".xml"] =
                "<worksheet " + main + "><sheetData>" + sheetData[i - 1] + "</sheetData></worksheet>";
        }
        // The shared-strings relationship and part are added even when shared is empty, which
        // yields an empty <sst>.
        relationships += "<Relationship Id=\"rIdS\" Type=\"" + rel + "/sharedStrings\" Target=\"sharedStrings.xml\"/>";
        book.parts["xl/workbook.xml"] = "<workbook " + main + " xmlns:r=\"" + rel + "\"><sheets>" + sheets +
                                        "</sheets></workbook>";
        book.parts["xl/_rels/workbook.xml.rels"] =
            R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)" + relationships +
            "</Relationships>";
        std::string items;
        // Each text becomes one <si> in order, so a cell of type "s" with value i refers to
        // shared[i].
        for (const std::string& text : shared)
            items += "<si><t>" + text + "</t></si>";
        book.parts["xl/sharedStrings.xml"] = "<sst " + main + ">" + items + "</sst>";
        return book;
    }

    // Writes the zip; an entry is encrypted (AES) when `password` is given.
    bool Write(const std::string& path, const char* password = nullptr) const
    {
        int error = 0;
        zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        if (!archive)
            return false;
        for (const auto& [name, bytes] : parts) {
            // With freep 0 the buffer is used in place rather than owned, so parts must stay alive
            // until zip_close, which reads the data.
            zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
            const zip_int64_t index = source ? zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8) : -1;
            // Any failed add or encryption discards the whole archive, so no half-written file is
            // left at path.
            if (index < 0 || (password && zip_file_set_encryption(archive, static_cast<zip_uint64_t>(index),
                                                                  ZIP_EM_AES_256, password) != 0)) {
                zip_discard(archive);
                return false;
            }
        }
        // zip_close is where the file is actually written, so its result decides success.
        return zip_close(archive) == 0;
    }
};
