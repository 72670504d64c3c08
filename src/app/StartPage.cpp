/*
 * Builds the page shown when no school is open: a centred column of three large buttons, each with
 * its hint as both tooltip and caption, then a list of recent school folders. Clicks only emit the
 * page's signals. ShowRecentSchools can be called again at any time to rebuild the recent list in
 * place.
 */
#include "StartPage.h"

#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The minimum width shared by the three large buttons and every recent-school button, so the
// column's buttons line up.
constexpr int kButtonWidth = 420;

QLabel* Heading(const QString& text, int pointSize, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setPointSize(pointSize);
    font.setBold(true);
    label->setFont(font);
    return label;
}

}  // namespace

CStartPage::CStartPage(QWidget* parent) : QScrollArea(parent), content(new QWidget(this))
{
    setObjectName(QStringLiteral("startPage"));
    setFrameShape(QFrame::NoFrame);
    auto* column = new QVBoxLayout;
    column->addWidget(Heading(QStringLiteral("学校排课系统"), 20, content));
    column->addWidget(new QLabel(QStringLiteral("还没有打开学校。请选一个:"), content));
    column->addSpacing(12);
    openButton = AddButton(column, QStringLiteral("打开学校..."),
                           QStringLiteral("选学校文件夹或其中的排课工作簿 (排课工作簿.xls 或 .xlsx)"));
    newButton = AddButton(column, QStringLiteral("新建学校..."),
                          QStringLiteral("选一个空的或新的文件夹，在其中建立排课工作簿"));
    sampleButton = AddButton(column, QStringLiteral("示例学校"),
                             QStringLiteral("打开示例学校的副本 (在“文档”文件夹中)，可以随便试"));
    connect(openButton, &QPushButton::clicked, this, &CStartPage::OpenSchoolClicked);
    connect(newButton, &QPushButton::clicked, this, &CStartPage::NewSchoolClicked);
    connect(sampleButton, &QPushButton::clicked, this, &CStartPage::SampleSchoolClicked);
    column->addSpacing(12);
    column->addWidget(Heading(QStringLiteral("最近的学校"), 12, content));
    recentColumn = new QVBoxLayout;
    column->addLayout(recentColumn);
    column->addStretch();

    // Stretches on both sides centre the column horizontally; with a resizable widget the content
    // fills the viewport and scrolls only when the window is smaller than the column.
    auto* centred = new QHBoxLayout(content);
    centred->addStretch();
    centred->addLayout(column);
    centred->addStretch();
    setWidget(content);
    setWidgetResizable(true);
    // Starts with the empty list, which shows the "(还没有)" line until ShowRecentSchools is called
    // with folders.
    ShowRecentSchools({});
}

QPushButton* CStartPage::AddButton(QVBoxLayout* column, const QString& text, const QString& hint)
{
    auto* button = new QPushButton(text, content);
    QFont font = button->font();
    font.setPointSize(font.pointSize() + 4);
    button->setFont(font);
    button->setMinimumSize(kButtonWidth, 48);
    button->setToolTip(hint);
    column->addWidget(button);
    auto* line = new QLabel(hint, content);
    line->setContentsMargins(4, 0, 0, 8);
    column->addWidget(line);
    return button;
}

void CStartPage::ShowRecentSchools(const QStringList& folders)
{
    // Later: the button clicked may be the one whose school failed to open.
    while (QLayoutItem* item = recentColumn->takeAt(0)) {
        if (QWidget* old = item->widget()) {
            old->hide();
            old->deleteLater();
        }
        delete item;
    }
    // RecentButtons returns only the folder buttons built below, never the "(还没有)" label.
    recentButtons.clear();
    if (folders.isEmpty())
        recentColumn->addWidget(new QLabel(QStringLiteral("(还没有)"), content));
    for (const QString& folder : folders) {
        auto* button = new QPushButton(folder, content);
        button->setMinimumWidth(kButtonWidth);
        button->setStyleSheet(QStringLiteral("text-align: left; padding: 6px"));
        // A folder moved or deleted since is listed, but offers nothing to open.
        if (!QFileInfo(folder).isDir()) {
            button->setEnabled(false);
            button->setText(folder + QStringLiteral(" (文件夹不在了)"));
        }
        // The folder is captured by value, so each button reports its own path after the list
        // passed in is gone.
        connect(button, &QPushButton::clicked, this, [this, folder] { emit RecentSchoolClicked(folder); });
        recentColumn->addWidget(button);
        recentButtons << button;
    }
}
