#pragma once

#include "ScopeWindow.h"

class QListWidget;

// "排课质量": how well the timetable of the grade (or of the school) keeps the soft rules.
// The whole's figures at the top, then the classes and the teachers with something to mend,
// the worst first, and how many have nothing. Follows every edit while it is open.
class CQualityWindow : public CScopeWindow {
    Q_OBJECT
public:
    CQualityWindow(CSkedDoc& doc, QWidget* parent);

    [[nodiscard]] QStringList ClassLines() const;
    [[nodiscard]] QStringList TeacherLines() const;

private:
    void Refresh() override;

    QListWidget* classes = nullptr;
    QListWidget* teachers = nullptr;
};
