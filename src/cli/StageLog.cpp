/*
 * Writes each new stage on its own flushed line after the title, and skips a stage repeated right
 * after itself.
 */
#include "StageLog.h"

#include <ostream>
#include <utility>

namespace cli {

StageLog::StageLog(std::ostream& stream, std::string logTitle) : out(stream), title(std::move(logTitle)) {}

void StageLog::ShowStage(const std::string& stage)
{
    if (stage == last)
        return;
    last = stage;
    out << title << ": " << stage << std::endl;
}

}  // namespace cli
