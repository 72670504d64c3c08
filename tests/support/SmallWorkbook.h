#pragma once

#include "Workbook.h"

#include <string>
#include <utility>
#include <vector>

// Two grades (七年级 of 2 classes, 八年级 of 1), a day of 早 and 7 lessons over
// 5 days, two teachers and a rule, as the five sheets the import reads by
// position, with the template's sheet names: a workbook without mistakes that
// a test changes in one place.
struct SmallWorkbook {
    using Rows = std::vector<std::vector<std::string>>;

    Rows hours = {{"年级", "班数", "起始班", "结束班", "语文", "数学"},
                  {"七年级", "2", "1", "2", "5", "4"},
                  {"八年级", "1", "1", "1", "5", "4"},
                  {"结束"},
                  {"上午课数", "5"},
                  {"(含早自习)", "1"},
                  {"下午课数", "3"},
                  {"(含晚自习)", "0"},
                  {"天数", "5"}};
    Rows assignment = {{"年级", "班级", "语文", "数学"},
                       {"七年级", "1", "王丽", "李强"},
                       {"", "2", "王丽", "李强"},
                       {"八年级", "1", "张华", "李强"},
                       {"结束"}};
    Rows rules = {{"对象", "起始天", "结束天", "起始节", "结束节", "课程"}, {"全校", "5", "5", "7", "8", "语文"}, {"结束"}};
    Rows groups = {{"主科", "语文", "数学"}};

    [[nodiscard]] CWorkbook Book() const
    {
        CWorkbook book;
        const std::pair<const char*, Rows> sheets[] = {
            {"说明", {{"说明"}}}, {"课时表", hours}, {"课务分工", assignment}, {"不排课时间", rules}, {"名称组", groups}};
        for (const auto& [name, rows] : sheets)
            AddSheet(book, name, rows);
        return book;
    }

    static void AddSheet(CWorkbook& book, const std::string& name, const Rows& rows)
    {
        book.sheets.emplace_back(rows);
        book.sheets.back().SetName(name);
    }
};
