#pragma once

#include <vector>

#include <QDialog>

#include "ImportWarning.h"

class QListWidget;

// "工作簿中的问题": the workbook's warnings in one list, shown once after a
// school is opened, so that a workbook typed with a few mistakes costs one
// look and one click, not a box per mistake.
class CImportWarningsDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr const char* kTitle = "工作簿中的问题";

    CImportWarningsDialog(const std::vector<ImportWarning>& warnings, QWidget* parent = nullptr);

    // One line per warning, in the import's order.
    [[nodiscard]] QListWidget* List() const { return list; }

private:
    QListWidget* list = nullptr;
};
