#include "ClassName.h"

std::string ClassNameOf(const std::string& gradeName, int classNumber)
{
    return gradeName + "(" + std::to_string(classNumber) + ")";
}

std::string ClassTableTitle(const std::string& gradeName, int classNumber)
{
    return ClassNameOf(gradeName, classNumber) + std::string(kClassTableTitleSuffix);
}
