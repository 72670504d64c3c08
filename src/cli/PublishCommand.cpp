/*
 * Publishes the timetables as web pages and calendars into `folder`. A progress bar is drawn on
 * `err` only when asked for, PublishSite's notes go to `err` as warnings, and the numbers of pages
 * and calendars go to `out`.
 */
#include "CliCommands.h"

#include <memory>
#include <ostream>

#include "ProgressBar.h"
#include "SitePublication.h"

namespace cli {

int Publish(const CSkedDoc& doc, const std::string& folder, bool showProgress, std::ostream& out, std::ostream& err)
{
    std::unique_ptr<ProgressBar> bar;
    if (showProgress)
        bar = std::make_unique<ProgressBar>(err, "发布网页", IProgressSink::kFullRange);
    PublishResult result;
    std::string error;
    if (!PublishSite(doc, folder, result, error, bar.get())) {
        err << error << '\n';
        return 1;
    }
    for (const std::string& note : result.notes)
        err << "注意: " << note << '\n';
    out << "published: " << folder << " (" << result.pages << " pages, " << result.calendars << " calendars)\n";
    return 0;
}

}  // namespace cli
