#pragma once

#include <QFileDialog>

// The file dialog of "打开学校...", "新建学校..." and "发布网页...": a
// folder, chosen or typed. Qt's own folder dialog refuses a folder that does not exist yet
// ("目录未找到") and one can pick no file in it; this one takes a new
// folder's name for a new school, and the workbook itself for a school to
// open (its folder is the school), and a new folder's name for a publication.
class CSchoolFolderDialog : public QFileDialog {
    Q_OBJECT
public:
    enum class Purpose { OpenSchool, NewSchool, Publish };

    CSchoolFolderDialog(Purpose purpose, const QString& start, QWidget* parent);

    // Shows the dialog; the folder (or workbook) chosen, "" when cancelled.
    [[nodiscard]] static QString Choose(Purpose purpose, const QString& start, QWidget* parent);

public slots:
    void accept() override;

private:
    Purpose purpose;
};
