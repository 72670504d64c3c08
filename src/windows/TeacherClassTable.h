#pragma once

#include <QWidget>

class CSkedDoc;

// The teacher timetable window. For now it shows the marble background
// only; the view already shows, hides and refreshes it like the others.
class CTeacherClassTable : public QWidget {
    Q_OBJECT
public:
    CTeacherClassTable(CSkedDoc& doc, QWidget* parent);

    void Refresh() { update(); }
    // A grade index, or the grade count for the whole school.
    void SetGrade(int grade) { shownGrade = grade; }
    [[nodiscard]] int Grade() const { return shownGrade; }
    void KeyDown(int /*key*/) {}
    void ReleaseImage() {}

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CSkedDoc& doc;
    int shownGrade = 0;
};
