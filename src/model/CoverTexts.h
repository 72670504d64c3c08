#pragma once

#include <string>

#include "CoverAdvice.h"
#include "CoverRecord.h"

class CSchool;
class CTermCalendar;

// How the covering of lessons reads, the same in every front end.
namespace sked::cover_texts {

// "3" for the row's label; the row number for a row the school lacks.
[[nodiscard]] std::string RowLabel(const CSchool& school, int row);
// "第3节" for a numbered row; a self-study row keeps its name ("早", "晚2").
[[nodiscard]] std::string PeriodText(const CSchool& school, int row);
// "2026-09-03 星期四 第3节", "2026-09-03 星期四 早".
[[nodiscard]] std::string TimeText(const CSchool& school, const CTermCalendar& calendar, const TermSlot& at);
// "2026-09-03 星期四 第3节 七年级(1)".
[[nodiscard]] std::string SlotText(const CSchool& school, const CTermCalendar& calendar, const ClassSlot& slot);
// What happens instead: "李明代课", "与 2026-09-07 星期一 第5节 数学(陈静) 对调", "自习, 张伟看班", "自习".
[[nodiscard]] std::string OutcomeText(const CSchool& school, const CTermCalendar& calendar, const CoverChange& change);
// "2026-09-03 星期四 第3节 七年级(1) 语文 王建国: 李明代课 (备注)".
[[nodiscard]] std::string ChangeText(const CSchool& school, const CTermCalendar& calendar, const CoverChange& change);
// "同科", "本班", "".
[[nodiscard]] const char* RankWord(SubstituteRank rank);

}  // namespace sked::cover_texts
