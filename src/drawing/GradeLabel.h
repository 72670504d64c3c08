#pragma once

#include <string>

// How a grade is named in the grade selector: "年级" is added to a name of
// at most 4 GBK bytes (初一 -> 初一年级, 7 -> 7年级), longer names stay.
[[nodiscard]] std::string SelectorGradeLabel(const std::string& gradeName);
// How a grade is named on its tab: as in the selector, and a longer name
// gets "年级" too unless it already ends with it.
[[nodiscard]] std::string TabGradeLabel(const std::string& gradeName);
