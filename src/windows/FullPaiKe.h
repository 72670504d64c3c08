#pragma once

#include <string>
#include <vector>

#include <QDialog>

#include "SkedDoc.h"

class IMessageSink;
class QComboBox;
class QPushButton;

// "排课设定": fixes one subject at one time of the week for the class that
// was clicked, for every class of its grade or for the whole school (a
// weekly class meeting everywhere at once). The dialog only asks; the class
// window places what was chosen.
//
// Of the three numbered settings only the range counts: the number of
// consecutive periods, the classes from ... to and the way around a clash
// are shown with their first values and change nothing.
class CFullPaiKe : public QDialog {
    Q_OBJECT
public:
    // `candidateTexts` are the cell's candidate texts, refused ones included,
    // in their order; `cellLesson` the lesson the cell holds ("" for none).
    // "请选择科目" goes to `messages`, or to a message box when it is null.
    CFullPaiKe(const std::vector<std::string>& candidateTexts, const std::string& cellLesson, IMessageSink* messages,
               QWidget* parent);

    // The item chosen first: none (-1) for an empty cell, else the first
    // text that begins with the lesson, looking from the second item on and
    // then at the first.
    [[nodiscard]] static int InitialSubject(const std::vector<std::string>& texts, const std::string& lesson);
    // "全校", "本年级" or "本班" as the range of the document's placement.
    [[nodiscard]] static FixedRange RangeOf(const std::string& rangeText);

    // Set when the dialog is confirmed: the chosen candidate text (its
    // subject is the part before the first "(") and the range.
    [[nodiscard]] const std::string& CandidateText() const { return chosenCandidate; }
    // Its place in the list given, so the caller takes the candidate itself.
    [[nodiscard]] int CandidateIndex() const { return chosenIndex; }
    [[nodiscard]] const std::string& RangeText() const { return chosenRange; }
    [[nodiscard]] FixedRange Range() const { return RangeOf(chosenRange); }

    // The controls, for whoever fills the dialog without a person (tests).
    [[nodiscard]] QComboBox* SubjectList() const { return subjectList; }
    [[nodiscard]] QComboBox* ConsecutiveList() const { return consecutiveList; }
    [[nodiscard]] QComboBox* RangeList() const { return rangeList; }
    [[nodiscard]] QComboBox* FirstClassBox() const { return firstClassBox; }
    [[nodiscard]] QComboBox* LastClassBox() const { return lastClassBox; }
    [[nodiscard]] QComboBox* AvoidanceList() const { return avoidanceList; }
    [[nodiscard]] QPushButton* OkButton() const { return okButton; }
    [[nodiscard]] QPushButton* CancelButton() const { return cancelButton; }

public slots:
    // "确定": refused with "请选择科目" while no subject is chosen.
    void accept() override;

private:
    QWidget* MakeSubjectGroup(const std::vector<std::string>& candidateTexts, const std::string& cellLesson);
    QWidget* MakeSettingsGroup();
    QWidget* MakeButtons();
    void SizeInDialogUnits(int width, int height);

    IMessageSink* messages;
    QComboBox* subjectList = nullptr;
    QComboBox* consecutiveList = nullptr;
    QComboBox* rangeList = nullptr;
    QComboBox* firstClassBox = nullptr;
    QComboBox* lastClassBox = nullptr;
    QComboBox* avoidanceList = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;
    std::string chosenCandidate;
    int chosenIndex = -1;
    std::string chosenRange;
};
