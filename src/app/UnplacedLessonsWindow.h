#pragma once

#include <QDialog>

#include "TimetableObserver.h"

class CSkedDoc;
class QLabel;
class QListWidget;

// "未排课程": every course of the grade (or of the school) with lessons still to place, its
// count and why, in the placement check's own words, summed over the class's free cells, and
// where the teacher is when the check says "重课". Follows every edit while it is open.
class CUnplacedLessonsWindow : public QDialog, public ITimetableObserver {
    Q_OBJECT
public:
    CUnplacedLessonsWindow(CSkedDoc& doc, QWidget* parent);
    ~CUnplacedLessonsWindow() override;

    // Shows the courses of the grade, or of every grade for -1.
    void ShowScope(int grade);
    void TimetableChanged(const TimetableChange& change) override;

    [[nodiscard]] QStringList Lines() const;
    [[nodiscard]] QString Summary() const;

private:
    void Refresh();

    CSkedDoc& doc;
    int scope = -1;
    QLabel* summary = nullptr;
    QListWidget* list = nullptr;
};
