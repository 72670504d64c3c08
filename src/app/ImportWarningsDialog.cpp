/*
 * Builds the whole dialog in the constructor: a label with the warning count, a list with one
 * ImportWarningText line per warning in the vector's order, and an OK button that accepts.
 */
#include "ImportWarningsDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

CImportWarningsDialog::CImportWarningsDialog(const std::vector<ImportWarning>& warnings, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QString::fromUtf8(kTitle));
    auto* layout = new QVBoxLayout(this);
    // %1 is the number of warnings, so three warnings read "有 3 处问题".
    layout->addWidget(new QLabel(QStringLiteral("排课工作簿已读入，但其中有 %1 处问题。下面是读法；"
                                                "请在工作簿中改正后重新打开学校。")
                                     .arg(warnings.size()),
                                 this));
    list = new QListWidget(this);
    for (const ImportWarning& warning : warnings)
        list->addItem(QString::fromStdString(ImportWarningText(warning)));
    layout->addWidget(list);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
    resize(720, 360);
}
