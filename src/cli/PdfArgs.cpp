// What the pdf command accepts, checked by sked-cli before it hands the command to
// sked-cli-pdf, so that a mistake is said without starting Qt.
#include "PdfCommand.h"

namespace cli {

bool IsPdfKind(const std::string& kind)
{
    return kind == "classes" || kind == "teachers" || kind == "school";
}

bool IsCoverPdfKind(const std::string& kind)
{
    return kind == "notices" || kind == "cover-stats";
}

bool IsPdfPaper(const std::string& paper)
{
    return paper == "A4" || paper == "A3";
}

}  // namespace cli
