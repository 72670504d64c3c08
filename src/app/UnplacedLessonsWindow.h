#pragma once

#include "ScopeWindow.h"

class QListWidget;

// "未排课程": every course of the grade (or of the school) with lessons still to place, its
// count and why, in the placement check's own words, summed over the class's free cells, and
// where the teacher is when the check says "重课". Follows every edit while it is open.
class CUnplacedLessonsWindow : public CScopeWindow {
    Q_OBJECT
public:
    CUnplacedLessonsWindow(CSkedDoc& doc, QWidget* parent);

    [[nodiscard]] QStringList Lines() const;

private:
    void Refresh() override;

    QListWidget* list = nullptr;
};
