#pragma once

#include <QScrollArea>
#include <QStringList>

class QPushButton;
class QVBoxLayout;

// What the main window shows while no school is open (the first start, or
// the last school's folder is gone): large buttons for the ways in. The
// page only says which was clicked; the window's own commands do the rest.
// It scrolls rather than ask the window to be as large as its buttons.
class CStartPage : public QScrollArea {
    Q_OBJECT
public:
    explicit CStartPage(QWidget* parent);

    // One button per school, newest first (disabled when its folder is
    // gone); a line saying there is none yet.
    void ShowRecentSchools(const QStringList& folders);

    [[nodiscard]] QPushButton* OpenButton() const { return openButton; }
    [[nodiscard]] QPushButton* NewButton() const { return newButton; }
    [[nodiscard]] QPushButton* SampleButton() const { return sampleButton; }
    [[nodiscard]] QList<QPushButton*> RecentButtons() const { return recentButtons; }

signals:
    void OpenSchoolClicked();
    void NewSchoolClicked();
    void SampleSchoolClicked();
    void RecentSchoolClicked(const QString& folder);

private:
    QPushButton* AddButton(QVBoxLayout* column, const QString& text, const QString& hint);

    QPushButton* openButton = nullptr;
    QPushButton* newButton = nullptr;
    QPushButton* sampleButton = nullptr;
    QWidget* content = nullptr;
    QVBoxLayout* recentColumn = nullptr;
    QList<QPushButton*> recentButtons;
};
