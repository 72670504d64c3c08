#pragma once

#include "SchoolText.h"

// One grade of three classes; rows 早, 1-4 (morning), 5-7 (afternoon), 晚 on five days.
// 甲, 乙 and 丙 teach 语文; 王芳 teaches 数学 in classes 1 and 2 (ten lessons a week),
// 赵敏 in class 3; each class has its own 信息 teacher; 张伟 teaches 作文 everywhere.
inline SchoolText ThreeClassSchool()
{
    SchoolText text;
    text.grades = {{"七年级", 3}};
    text.hours =
        "年级|说明|起|止|语文|数学|信息|作文\n"
        "七年级| |1|3|6|5|2|2\n";
    text.assignment =
        "年级|班级|语文|数学|信息|作文\n"
        "七年级|1|甲|王芳|信甲|张伟\n"
        "七年级|2|乙|王芳|信乙|张伟\n"
        "七年级|3|丙|赵敏|信丙|张伟\n";
    return text;
}
