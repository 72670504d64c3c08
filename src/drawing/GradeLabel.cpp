/*
 * Adds 年级 to grade names. A name is short when sked::GbkByteLength gives at most 4 bytes; short
 * names always get the word, even when they already end with it.
 */
#include "GradeLabel.h"

#include <string_view>

#include "GbkCodec.h"

namespace {
constexpr std::string_view kGradeWord = "年级";

bool IsShort(const std::string& name)
{
    return sked::GbkByteLength(name) <= 4;
}
}  // namespace

std::string SelectorGradeLabel(const std::string& gradeName)
{
    return IsShort(gradeName) ? gradeName + std::string(kGradeWord) : gradeName;
}

std::string TabGradeLabel(const std::string& gradeName)
{
    const bool endsWithWord = std::string_view(gradeName).ends_with(kGradeWord);
    return IsShort(gradeName) || !endsWithWord ? gradeName + std::string(kGradeWord) : gradeName;
}
