#pragma once

#include <functional>
#include <string>

#include <xlsxwriter.h>

#include "Messages.h"

// Writing an .xlsx so that no reader ever finds half a file: the workbook
// is written to a temporary file in the target's folder, then moved to its
// name. `fill` adds the sheets to the workbook; a false from it (with
// `error` set) writes nothing. The library runs in a child process: the
// English lines it prints on a failure stay off the user's terminal (the
// caller says what went wrong), and a crash in it costs a message, not the
// program. So `fill` runs in the child too: it steps the progress sink it is
// given (never null), whose positions reach the caller's `progress` in this
// process through the child's pipe, so that no window code runs in the child.
namespace xlsx_output {

enum class Existing { Replace, Refuse };

// False with `error` saying why: the folder cannot be written, the library
// failed (its reason), or, with Existing::Refuse, a file of that name is
// there (it is never touched). The temporary files of earlier writes to
// that folder that were killed are removed first.
using Fill = std::function<bool(lxw_workbook*, IProgressSink&, std::string&)>;
[[nodiscard]] bool WriteWorkbook(const std::string& path, Existing existing, const Fill& fill, std::string& error,
                                 IProgressSink* progress = nullptr);

}  // namespace xlsx_output
