// The gas-name dialog and its editable list.
#include "platform/gui/beep.h"
#include "platform/gui/my_list_ctrl.h"
#include "recipes/gui/dlg_composition_list.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <gtest/gtest.h>

using namespace ztx;

namespace {

struct Fixture
{
    std::vector<std::pair<int, int>> beeps;
    BeepOverride beep{[this](int hz, int ms) { beeps.push_back({hz, ms}); }};
    CDlgCompositionList dialog;

    Fixture()
    {
        dialog.m_names.setDefaultNames();
        dialog.m_names.setName(28, "N2    ");
        dialog.show();
        dialog.OnInitDialog();
    }

    CInPlaceEdit* click(int row, int column)
    {
        CMyListCtrl* list = dialog.list();
        QTreeWidgetItem* item = list->topLevelItem(row);
        list->scrollToItem(item);
        QRect r = list->visualItemRect(item);
        const int x = list->header()->sectionViewportPosition(column) + 3;
        const QPointF at(x, r.center().y());
        QMouseEvent press(QEvent::MouseButtonPress, at, list->viewport()->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(list->viewport(), &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, list->viewport()->mapToGlobal(at), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(list->viewport(), &release);
        return list->openEdit();
    }

    void type(CInPlaceEdit* edit, const QString& text, int key = Qt::Key_Return)
    {
        edit->selectAll();
        edit->insert(text);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(edit, &press);
    }

    QString cell(int row) const { return dialog.list()->topLevelItem(row)->text(1); }
};

} // namespace

TEST(GasNames, TheListShowsMasses1To400AndTakesTheCellsPadded)
{
    Fixture f;
    CMyListCtrl* list = f.dialog.list();
    ASSERT_EQ(list->topLevelItemCount(), 400);
    EXPECT_EQ(list->topLevelItem(0)->text(0), "1");
    EXPECT_EQ(list->topLevelItem(399)->text(0), "400");
    EXPECT_EQ(f.cell(27), "N2    ");
    const int t = list->viewport()->width() / 3;
    EXPECT_EQ(list->columnWidth(0), t - t / 10);

    // A click on the mass column edits the name; "Ar" becomes "Ar" + 4 blanks.
    CInPlaceEdit* edit = f.click(39, 0);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->column(), 1);
    EXPECT_EQ(edit->maxLength(), 7);
    f.type(edit, QStringLiteral("Ar"));
    EXPECT_EQ(f.cell(39), "Ar");
    f.dialog.OnOK();
    EXPECT_EQ(f.dialog.m_names.rawName(40), "Ar    ");
    const QByteArray bytes = f.dialog.m_names.fileBytes();
    EXPECT_EQ(bytes.mid(400, 10), QByteArray("Ar    \0\0\0\0", 10));
    EXPECT_TRUE(f.beeps.empty());
}

TEST(GasNames, RefusedEntriesBeepAndAreEditedAgain)
{
    Fixture f;
    CInPlaceEdit* edit = f.click(27, 1);
    ASSERT_NE(edit, nullptr);
    // Empty: a beep and the edit stays open.
    f.type(edit, QString());
    EXPECT_EQ(f.beeps.size(), 1u);
    EXPECT_EQ(f.dialog.list()->openEdit(), edit);
    // A double-byte character: refused when the edit ends, reopened on the
    // same cell; Esc then puts the last accepted name back.
    edit->setText(QString::fromUtf8("\xe7\xaa\x92")); // a full-width character
    QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
    QApplication::sendEvent(edit, &out); // the operator leaves the edit
    EXPECT_EQ(f.beeps.size(), 2u);
    EXPECT_EQ(f.beeps.back(), std::make_pair(750, 200));
    EXPECT_TRUE(f.dialog.list()->entryRefused());
    CInPlaceEdit* again = f.dialog.list()->openEdit();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->row(), 27);
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(again, &esc);
    EXPECT_EQ(f.cell(27), "N2    ");
    EXPECT_FALSE(f.dialog.list()->entryRefused());
    // Esc on a fresh edit leaves the cell as it was.
    CInPlaceEdit* third = f.click(5, 1);
    third->setText(QStringLiteral("X"));
    QApplication::sendEvent(third, &esc);
    EXPECT_EQ(f.cell(5), "6     ");
}

TEST(GasNames, InitializationGivesEveryMassItsNumber)
{
    Fixture f;
    f.dialog.m_names.setName(0, "zero");
    f.dialog.OnInitialization();
    EXPECT_EQ(f.cell(27), "28    ");
    EXPECT_EQ(f.dialog.m_names.rawName(0), "0     ");
    const QString dir = QStringLiteral(ZTX_BIN_DIR "/screenshots");
    QDir().mkpath(dir);
    EXPECT_TRUE(f.dialog.grab().toImage().save(dir + "/gas_names.png"));
}

TEST(GasNames, TheOpenerTakesTheNamesOnlyOnOk)
{
    GasNameTable names;
    names.setDefaultNames();
    const QByteArray before = names.fileBytes();
    EXPECT_FALSE(editGasNames(names, [](QDialog& d) {
        auto& c = static_cast<CDlgCompositionList&>(d);
        c.OnInitialization();
        c.m_names.setName(5, "CHANGED");
        return int(QDialog::Rejected);
    }, nullptr));
    EXPECT_EQ(names.fileBytes(), before);
    EXPECT_TRUE(editGasNames(names, [](QDialog& d) {
        auto& c = static_cast<CDlgCompositionList&>(d);
        c.list()->topLevelItem(27)->setText(1, QStringLiteral("N2"));
        c.OnOK();
        return d.result();
    }, nullptr));
    EXPECT_EQ(names.fileBytes().mid(280, 10), QByteArray("N2    \0\0\0\0", 10));
}
