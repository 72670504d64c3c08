#pragma once

#include <QDialog>
#include <QStringList>

#include "TimetableObserver.h"

class CSkedDoc;
class QLabel;
class QLayout;
class QListWidget;

// A window about the grade shown, or the whole school, that follows every edit while it is
// open: a summary line at the top, the window's own lists, a line saying what they mean and
// "关闭". "未排课程" and "排课质量" are two.
class CScopeWindow : public QDialog, public ITimetableObserver {
    Q_OBJECT
public:
    ~CScopeWindow() override;

    // Shows the window for the grade, or for every grade for -1.
    void ShowScope(int grade);
    void TimetableChanged(const TimetableChange& change) override;

    [[nodiscard]] QString Summary() const;

protected:
    CScopeWindow(CSkedDoc& doc, QWidget* parent, const QString& title, QSize size);
    // Lays the window out around its own part: once, from the window's constructor.
    void Arrange(QLayout* body, const QString& explanation);
    // Works the window's texts out again for the scope.
    virtual void Refresh() = 0;
    // "全校", or the grade as the grade selector names it.
    [[nodiscard]] QString ScopeName() const;
    [[nodiscard]] static QStringList Texts(const QListWidget* list);

    CSkedDoc& doc;
    int scope = -1;
    QLabel* summary = nullptr;
};
