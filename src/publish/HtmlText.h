#pragma once

#include <string>
#include <string_view>

namespace sked {

// The text as HTML shows it literally: & < > " and ' written as references,
// so that a name from the workbook can never become markup or end an
// attribute.
[[nodiscard]] std::string HtmlEscape(std::string_view text);

}  // namespace sked
