#pragma once

#include <QDialog>

#include "PrintChoice.h"
#include "ViewMode.h"

class CSkedDoc;
class QComboBox;
class QRadioButton;

// "打印范围": what a print, a preview or a PDF file of the class or teacher
// timetables covers: all of them, those of the grade shown, one class (class
// timetables) or one teacher (teacher timetables). Asked before the job, so
// a teacher's one page or a class's poster needs no page range.
class CPrintChoiceDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr const char* kTitle = "打印范围";

    // `mode` is Class or a teacher mode; `shownGrade` the grade the view
    // shows (gradeCount and up: the whole school).
    CPrintChoiceDialog(const CSkedDoc& doc, sked::ViewMode mode, int shownGrade, QWidget* parent = nullptr);

    [[nodiscard]] PrintChoice Choice() const;

    [[nodiscard]] QRadioButton* AllButton() const { return all; }
    [[nodiscard]] QRadioButton* GradeButton() const { return grade; }
    [[nodiscard]] QRadioButton* OneButton() const { return one; }
    [[nodiscard]] QComboBox* OneList() const { return list; }

private:
    void FillClasses();
    void FillTeachers();

    const CSkedDoc& doc;
    int shownGrade;
    bool classes;
    QRadioButton* all = nullptr;
    QRadioButton* grade = nullptr;
    QRadioButton* one = nullptr;
    QComboBox* list = nullptr;
};
