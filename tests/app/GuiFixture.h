#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include <QApplication>
#include <QMenu>
#include <QTest>

#include "ClassTableTiaoKe.h"
#include "MainFrame.h"
#include "SchoolSetUp.h"
#include "ScratchFolder.h"
#include "SkedView.h"
#include "SmallSchool.h"
#include "TimetablePrinting.h"

// Chooses the menu item with this text, or none, and records every item.
struct MenuChoice {
    std::string pick;
    std::vector<std::string> seen;
    int disabled = 0;  // entries shown greyed

    CClassTableTiaoKe::MenuRunner Runner()
    {
        return [this](QMenu& menu, const QPoint&) -> QAction* {
            seen.clear();
            disabled = 0;
            QAction* chosen = nullptr;
            for (QAction* action : menu.actions()) {
                seen.push_back(action->text().toStdString());
                disabled += action->isEnabled() ? 0 : 1;
                if (action->text().toStdString() == pick)
                    chosen = action;
            }
            return chosen;
        };
    }
};

// The main window over the small school, shown offscreen, with its data
// file in a scratch folder and its messages recorded.
class GuiFixture : public testing::Test {
protected:
    void SetUp() override
    {
        doc = BuildSchool(SmallSchool(), &messages);
        doc->SetProgramFolder(folder.path.string());
        frame = std::make_unique<CMainFrame>(*doc, nullptr);
        frame->resize(1400, 800);
        frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
        frame->InitialUpdate();
        // A command that replaces unsaved changes asks first; unless a test
        // answers otherwise, the user lets them go.
        frame->SetSaveQuestion([this](QWidget*) {
            ++saveQuestions;
            return QMessageBox::Discard;
        });
        // Class and teacher timetables print all of them unless a test
        // chooses otherwise.
        frame->Printing().SetChoiceRunner([this](sked::ViewMode, QWidget*) {
            ++printChoices;
            return std::optional<PrintChoice>(PrintChoice{});
        });
        view = frame->View();
        window = view->ClassWindow();
        QApplication::processEvents();
    }

    [[nodiscard]] ClassCell& Cell(int classIndex, int row, int day, int grade = 0) const
    {
        return SchoolOf(*doc).ClassTable(grade, classIndex)->Cell(row, day);
    }
    // The swap mark the view shows over the cell: "★", "√", "≈" or "".
    [[nodiscard]] std::string Mark(const ClassCell& cell) const
    {
        return std::string(view->State().swapMarks.TextAt(cell));
    }
    // Puts a mark over a cell of the table whose lesson is chosen, whatever
    // the advice would say.
    void SetMark(const ClassCell& cell, sked::SwapMark mark) const
    {
        sked::SwapMarks& marks = view->State().swapMarks;
        ASSERT_EQ(marks.table, cell.table);
        marks.marks[static_cast<size_t>(cell.period)][static_cast<size_t>(cell.day)] = mark;
    }
    // Where the class window draws the cell.
    [[nodiscard]] CellRect Box(const ClassCell& cell) const { return window->CellBox(cell); }
    [[nodiscard]] QPoint CentreOf(const ClassCell& cell) const
    {
        const CellRect r = Box(cell);
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    // A move to the point where the last test left the pointer sends no
    // event: come from outside the tables.
    void Hover(const ClassCell& cell) const
    {
        QTest::mouseMove(window, QPoint(1, 1));
        QTest::mouseMove(window, CentreOf(cell));
    }
    void Key(Qt::Key key) const { QTest::keyClick(view, key); }

    [[nodiscard]] bool DataFileWritten() const { return std::filesystem::exists(DataFile()); }
    [[nodiscard]] std::filesystem::path DataFile() const { return folder.path / "pkdata.txt"; }
    [[nodiscard]] std::string DataFileBytes() const
    {
        std::ifstream in(DataFile(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }

    ScratchFolder folder{"sked-gui"};
    RecordingMessages messages;
    std::unique_ptr<CSkedDoc> doc;
    std::unique_ptr<CMainFrame> frame;
    CSkedView* view = nullptr;
    CClassTableTiaoKe* window = nullptr;
    int saveQuestions = 0;  // asked with the fixture's answer
    int printChoices = 0;   // "打印范围" asked
};
