#pragma once

#include <QDialog>

#include "TimetableObserver.h"

class CSkedDoc;
class QLabel;
class QListWidget;

// "排课质量": how well the timetable of the grade (or of the school) keeps the soft rules.
// The whole's figures at the top, then the classes and the teachers with something to mend,
// the worst first, and how many have nothing. Follows every edit while it is open.
class CQualityWindow : public QDialog, public ITimetableObserver {
    Q_OBJECT
public:
    CQualityWindow(CSkedDoc& doc, QWidget* parent);
    ~CQualityWindow() override;

    // Shows the figures of the grade, or of every grade for -1.
    void ShowScope(int grade);
    void TimetableChanged(const TimetableChange& change) override;

    [[nodiscard]] QString Summary() const;
    [[nodiscard]] QStringList ClassLines() const;
    [[nodiscard]] QStringList TeacherLines() const;

private:
    void Refresh();

    CSkedDoc& doc;
    int scope = -1;
    QLabel* summary = nullptr;
    QListWidget* classes = nullptr;
    QListWidget* teachers = nullptr;
};
