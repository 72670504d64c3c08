/*
 * Parses a user's leading integer and replaces substrings, both on plain bytes of the UTF-8 text.
 */
#include "Text.h"

#include <climits>

namespace sked {

int ReadLeadingInt(std::string_view text)
{
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        // The value is clamped at INT_MAX before the sign is applied, so "-99999999999" gives
        // -INT_MAX, not INT_MIN.
        if (value > INT_MAX)
            value = INT_MAX;  // saturate: a user's absurd number must not wrap
    }
    return static_cast<int>(negative ? -value : value);
}

std::string ReplaceAll(std::string text, std::string_view what, std::string_view with)
{
    // An empty pattern would match at every position, so the text comes back unchanged.
    if (what.empty())
        return text;
    // The search resumes after the inserted text, so replacing "a" by "aa" in "aa" gives "aaaa"
    // rather than looping.
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

}  // namespace sked
