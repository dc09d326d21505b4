// The editable list in its test dialog, in both modes.
#include "platform/gui/beep.h"
#include "platform/gui/dlg_list_test.h"
#include "platform/gui/my_list_ctrl.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <gtest/gtest.h>

using namespace ztx;

namespace {

struct ListFixture
{
    std::vector<std::pair<int, int>> beeps;
    BeepOverride beep{[this](int hz, int ms) { beeps.push_back({hz, ms}); }};
    CDlgListTest dialog;

    explicit ListFixture(int mode) : dialog(mode, 12) { dialog.show(); }

    CMyListCtrl* list() const { return dialog.list(); }

    CInPlaceEdit* clickAt(int row, int column, int dx = 3)
    {
        QTreeWidgetItem* item = list()->topLevelItem(row);
        const QRect r = list()->visualItemRect(item);
        const QPointF at(list()->header()->sectionViewportPosition(column) + dx, r.center().y());
        QMouseEvent press(QEvent::MouseButtonPress, at, list()->viewport()->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(list()->viewport(), &press);
        return list()->openEdit();
    }
    static void key(QWidget* w, int k)
    {
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
        QApplication::sendEvent(w, &press);
    }
    static void leave(QWidget* w)
    {
        QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
        QApplication::sendEvent(w, &out);
    }
    QString cell(int row, int column) const { return list()->topLevelItem(row)->text(column); }
};

} // namespace

TEST(EditableList, ColumnsRedirectByModeAndTheLimits)
{
    struct Case
    {
        int mode;
        int clicked;
        int edited;
    };
    const Case cases[] = {{0, 0, 1}, {0, 1, 1}, {1, 0, 1}, {1, 2, 3}, {1, 6, 5}, {1, 4, 4}};
    for (const Case& c : cases) {
        ListFixture f(c.mode);
        CInPlaceEdit* edit = f.clickAt(2, c.clicked);
        ASSERT_NE(edit, nullptr) << c.mode << " " << c.clicked;
        EXPECT_EQ(edit->column(), c.edited) << c.mode << " " << c.clicked;
        EXPECT_EQ(edit->row(), 2);
        EXPECT_EQ(edit->maxLength(), c.mode == 1 ? 16 : 7);
        // The edit sits inside the cell: 4 pixels in, 3 short of its right edge.
        const int left = f.list()->header()->sectionViewportPosition(c.edited);
        EXPECT_EQ(edit->geometry().left(), left + 4);
        EXPECT_EQ(edit->geometry().right() + 1,
                  std::min(f.list()->viewport()->width(), left + 4 + f.list()->columnWidth(c.edited) - 3));
        EXPECT_EQ(edit->selectedText(), edit->text());
    }
}

TEST(EditableList, ModeOneTakesEmptyAndLongEntriesAndEscKeepsTheCell)
{
    ListFixture f(1);
    CInPlaceEdit* edit = f.clickAt(0, 3);
    ASSERT_NE(edit, nullptr);
    edit->insert(QStringLiteral("1234567890123456789"));
    EXPECT_EQ(edit->text(), "1234567890123456");
    f.key(edit, Qt::Key_Return);
    EXPECT_EQ(f.cell(0, 3), "1234567890123456");
    EXPECT_TRUE(f.beeps.empty());
    // Empty is allowed in mode 1.
    edit = f.clickAt(0, 3);
    edit->clear();
    f.key(edit, Qt::Key_Return);
    EXPECT_EQ(f.cell(0, 3), "");
    EXPECT_TRUE(f.beeps.empty());
    // Esc leaves the cell as it was.
    f.list()->topLevelItem(1)->setText(5, QStringLiteral("kept"));
    edit = f.clickAt(1, 5);
    edit->setText(QStringLiteral("typed"));
    f.key(edit, Qt::Key_Escape);
    EXPECT_EQ(f.cell(1, 5), "kept");
    EXPECT_EQ(f.list()->openEdit(), nullptr);
}

TEST(EditableList, ModeZeroRefusalsBeepReopenAndEscRestoresTheAcceptedText)
{
    ListFixture f(0);
    CInPlaceEdit* edit = f.clickAt(3, 1);
    edit->setText(QStringLiteral("N2"));
    f.key(edit, Qt::Key_Return);
    EXPECT_EQ(f.cell(3, 1), "N2");
    // Empty + Enter: a beep, the edit stays open.
    edit = f.clickAt(3, 1);
    edit->clear();
    f.key(edit, Qt::Key_Return);
    ASSERT_EQ(f.beeps.size(), 1u);
    EXPECT_EQ(f.beeps[0], std::make_pair(750, 200));
    EXPECT_EQ(f.list()->openEdit(), edit);
    // Half-width katakana are single bytes and pass; a full-width character
    // is refused when the edit is left: it stays in the cell, the edit reopens.
    edit->setText(QString::fromUtf8("\xef\xbd\xb1"));
    f.key(edit, Qt::Key_Return);
    EXPECT_EQ(f.beeps.size(), 1u);
    EXPECT_EQ(f.cell(3, 1), QString::fromUtf8("\xef\xbd\xb1"));
    edit = f.clickAt(3, 1);
    edit->setText(QString::fromUtf8("\xe6\xb0\xb4"));
    f.leave(edit);
    EXPECT_EQ(f.beeps.size(), 2u);
    EXPECT_EQ(f.cell(3, 1), QString::fromUtf8("\xe6\xb0\xb4"));
    EXPECT_TRUE(f.list()->entryRefused());
    CInPlaceEdit* again = f.list()->openEdit();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->row(), 3);
    EXPECT_EQ(again->column(), 1);
    // A click elsewhere while refused opens nothing else.
    f.clickAt(5, 1);
    EXPECT_EQ(f.list()->openEdit(), again);
    // Esc brings back the last accepted text, so OK never takes the refused one.
    f.key(again, Qt::Key_Escape);
    EXPECT_EQ(f.cell(3, 1), QString::fromUtf8("\xef\xbd\xb1"));
    f.dialog.OnOK();
    ASSERT_EQ(f.dialog.m_rows.size(), 12u);
    EXPECT_EQ(f.dialog.m_rows[3][1], QString::fromUtf8("\xef\xbd\xb1"));
}

TEST(EditableList, NarrowColumnsAndCellEdgesAndTheWidening)
{
    ListFixture f(1);
    f.list()->setColumnWidth(4, 4);
    EXPECT_EQ(f.list()->EditSubItem(0, 4), nullptr);
    f.list()->setColumnWidth(4, 5);
    CInPlaceEdit* edit = f.list()->EditSubItem(0, 4);
    ASSERT_NE(edit, nullptr);
    f.key(edit, Qt::Key_Escape);
    // The right edge of a cell still hits it; the hit test gives -1 below the rows.
    int column = -1;
    const QRect r = f.list()->visualItemRect(f.list()->topLevelItem(0));
    const int edge = f.list()->header()->sectionViewportPosition(1) + f.list()->columnWidth(1) - 1;
    EXPECT_EQ(f.list()->HitTestCell(QPoint(edge, r.center().y()), &column), 0);
    EXPECT_EQ(column, 1);
    EXPECT_EQ(f.list()->HitTestCell(QPoint(5, f.list()->viewport()->height() - 1), &column), -1);
    // Typing past the edit's width widens it, never past the list's client area.
    edit = f.clickAt(0, 1);
    const int before = edit->width();
    for (int i = 0; i < 16; ++i) {
        QKeyEvent w(QEvent::KeyPress, Qt::Key_W, Qt::NoModifier, QStringLiteral("W"));
        QApplication::sendEvent(edit, &w);
    }
    EXPECT_GT(edit->width(), before);
    EXPECT_LE(edit->geometry().right(), f.list()->viewport()->width());
}

TEST(EditableList, Pictures)
{
    const QString out = QStringLiteral(ZTX_BIN_DIR "/screens");
    QDir().mkpath(out);
    for (int mode : {0, 1}) {
        ListFixture f(mode);
        f.list()->topLevelItem(0)->setText(1, QStringLiteral("N2"));
        CInPlaceEdit* edit = f.clickAt(1, mode == 1 ? 2 : 1);
        ASSERT_NE(edit, nullptr);
        edit->setText(QStringLiteral("typed"));
        EXPECT_TRUE(f.dialog.grab().toImage().save(out + QStringLiteral("/list_test_mode%1.png").arg(mode)));
    }
}
