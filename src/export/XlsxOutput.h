#pragma once

#include <functional>
#include <string>

#include <xlsxwriter.h>

// Writing an .xlsx so that no reader ever finds half a file: the workbook
// is written to a temporary file in the target's folder, then moved to its
// name. `fill` adds the sheets to the workbook; a false from it (with
// `error` set) writes nothing.
namespace xlsx_output {

enum class Existing { Replace, Refuse };

// False with `error` saying why: the folder cannot be written, the library
// failed (its reason), or, with Existing::Refuse, a file of that name is
// there (it is never touched).
[[nodiscard]] bool WriteWorkbook(const std::string& path, Existing existing,
                                 const std::function<bool(lxw_workbook*, std::string&)>& fill, std::string& error);

}  // namespace xlsx_output
