#pragma once

#include <iosfwd>
#include <string>

class CSkedDoc;

// The commands of sked-cli over a loaded document. Each writes its result
// to `out` (UTF-8) and returns the process exit code: 0 done, 1 failed.
namespace cli {

int Info(const CSkedDoc& doc, std::ostream& out);
// CLASS is the class name as in its title less "班课程表", e.g. 七年级(1).
int ShowClass(const CSkedDoc& doc, const std::string& className, std::ostream& out, std::ostream& err);
int ShowTeacher(const CSkedDoc& doc, const std::string& name, std::ostream& out, std::ostream& err);
int Save(CSkedDoc& doc, std::ostream& out);

}  // namespace cli
