/*
 * Builds the long and short class names and the timetable title from a grade name and a class
 * number or numbers. ClassTableTitle extends ClassNameOf, so the title always starts with the
 * class name.
 */
#include "ClassName.h"

#include "Text.h"

std::string ClassNameOf(const std::string& gradeName, int classNumber)
{
    return gradeName + "(" + std::to_string(classNumber) + ")";
}

std::string ClassTableTitle(const std::string& gradeName, int classNumber)
{
    return ClassNameOf(gradeName, classNumber) + std::string(kClassTableTitleSuffix);
}

std::string ShortClassName(const std::string& gradePart, const std::string& classPart)
{
    if (classPart.empty())
        return gradePart;
    static const std::string kGrade = "年级";
    std::string grade = gradePart;
    // "年级" is cut only when text comes before it, so a grade named just "年级" stays whole. Example:
    // "七年级" with "1.3" gives "七(1、3)".
    if (grade.size() > kGrade.size() && grade.compare(grade.size() - kGrade.size(), kGrade.size(), kGrade) == 0)
        grade.resize(grade.size() - kGrade.size());
    return grade + "(" + sked::ReplaceAll(classPart, ".", "、") + ")";
}
