// libFuzzer target: any sheets offered as the scheduling workbook must
// neither crash the import nor give a school beyond the model's limits, and
// a school that imports must build its timetables. The input is the
// separator form of WorkbookFuzzInput.h, or the stream a reading child
// sends (so its decoder is fuzzed too). Seeds: fuzz/seeds/workbook.
#include <cstdint>
#include <string>
#include <string_view>

#include "WorkbookChecks.h"
#include "WorkbookFuzzInput.h"
#include "WorkbookStream.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    WorkbookReadOutcome streamed;
    const CWorkbook book =
        CWorkbookStream::Decode(bytes, streamed) && streamed.read ? streamed.book : fuzzinput::Decode(bytes);
    CheckWorkbookImport(book);
    return 0;
}
