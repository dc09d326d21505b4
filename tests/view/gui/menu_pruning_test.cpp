// The option items leave the menus once per run.
#include "view/gui/menu_pruning.h"

#include "settings/app_state.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace ztx;

namespace {
// Command ids, 0 for a separator.
QMenu* addMenu(QMenuBar& bar, const char* title, const std::vector<int>& ids)
{
    QMenu* m = bar.addMenu(QString::fromLatin1(title));
    for (int id : ids) {
        if (id == 0) {
            m->addSeparator();
            continue;
        }
        QAction* a = m->addAction(QString::number(id));
        a->setData(id);
    }
    return m;
}
std::vector<int> idsOf(const QMenu* m)
{
    std::vector<int> out;
    for (const QAction* a : m->actions())
        out.push_back(a->isSeparator() ? 0 : a->data().toInt());
    return out;
}
struct Menus
{
    QMenuBar bar;
    QMenu* setting;
    QMenu* view;
    QMenu* window;
    Menus()
    {
        setting = addMenu(bar, "Setting",
                          {32771, 32772, 32859, 32889, 0, 32855, 32856, 32876, 32948, 32880, 32881, 0, 32878, 32882});
        view = addMenu(bar, "View", {32875, 0, 32883});
        window = addMenu(bar, "Window", {57650, 32849, 57649, 0, 32857, 0, 32884});
    }
};
} // namespace

TEST(MenuPruning, AllOptionsOffRemoveTheirItemsOnce)
{
    AppState app;
    app.AnaOutFlag = app.AnaOut2Flag = app.HeProofFlag = app.AutoMesFlag = app.EdpmsFlag = 0;
    app.AnaOut2Ready = 1;
    Menus m;
    EXPECT_TRUE(PruneOptionMenus(app, &m.bar));
    EXPECT_EQ(app.MenuPruned, 1);
    // Position 11 of the Setting menu was the separator before 32878; it is
    // looked at after the items above it have gone, so it stays unless a
    // separator stands there then.
    EXPECT_EQ(idsOf(m.setting), (std::vector<int>{32771, 32772, 0, 32948, 32880, 32881, 0, 32882}));
    EXPECT_EQ(idsOf(m.view), (std::vector<int>{0, 32883}));
    EXPECT_EQ(idsOf(m.window), (std::vector<int>{57650, 32849, 57649, 0, 32884}));

    // A second window prunes nothing more.
    Menus again;
    EXPECT_FALSE(PruneOptionMenus(app, &again.bar));
    EXPECT_EQ(idsOf(again.setting).size(), 14u);
}

TEST(MenuPruning, AllOptionsOnRemoveNothingAndLeaveTheFlagClear)
{
    AppState app;
    app.AnaOutFlag = app.AnaOut2Flag = app.HeProofFlag = app.EdpmsFlag = 1;
    app.AutoMesFlag = 1;
    app.CommunicationType = 0;
    app.AnaOut2Ready = 1;
    Menus m;
    EXPECT_FALSE(PruneOptionMenus(app, &m.bar));
    EXPECT_EQ(app.MenuPruned, 0);
    EXPECT_EQ(idsOf(m.setting).size(), 14u);
    // The disabled automatic mass calibration leaves every window's menu.
    app.AutoMassCalibrationDisable = 1;
    PruneOptionMenus(app, &m.bar);
    EXPECT_EQ(idsOf(m.setting).size(), 13u);
    // A board that is not ready loses its item even after the first pass.
    app.AnaOut2Ready = 0;
    app.MenuPruned = 1;
    PruneOptionMenus(app, &m.bar);
    EXPECT_EQ(idsOf(m.setting).size(), 12u);
}
