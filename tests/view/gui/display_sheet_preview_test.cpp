#include "view_rig.h"

#include "platform/gui/property_sheet.h"
#include "view/gui/display_sheet_preview.h"

#include <QDir>
#include <QTabBar>

#include <gtest/gtest.h>

using namespace ztx;

namespace {

// Saves the picture when ZTX_SHOTS names a folder (to look at it).
void keep(const QImage& image, const char* name)
{
    const QString dir = qEnvironmentVariable("ZTX_SHOTS");
    if (!dir.isEmpty())
        image.save(QDir(dir).filePath(QString::fromLatin1(name)));
}

} // namespace

TEST(DisplaySheetPreview, ShowsTheLaunchersSheetOnThePropertySheetAndStoresNothing)
{
    ViewRig rig(KindScan, 900, 600);
    rig.doc->scanSwitches = {1, 1, 0};
    DisplaySheetPreview preview;
    QStringList tabs;
    QString caption;
    int pages = 0;
    preview.runModal = [&](PropertySheet& sheet) {
        caption = sheet.windowTitle();
        pages = sheet.GetPageCount();
        for (int i = 0; i < sheet.tabBar()->count(); ++i)
            tabs << sheet.tabBar()->tabText(i);
        sheet.resize(420, 360);
        sheet.show();
        for (int i = 0; i < sheet.GetPageCount(); ++i) {
            sheet.SetActivePage(i);
            keep(sheet.grab().toImage(), QStringLiteral("scan-sheet-%1.png").arg(i).toLatin1().constData());
        }
        sheet.OnOK();
        return kSheetOk;
    };
    rig.view->setDisplaySheetRunner(&preview);
    const YAxisEntry before = rig.doc->yAxis[0];
    rig.view->OnDisplaySetting();
    EXPECT_EQ(caption, QStringLiteral("Scan display setting"));
    EXPECT_EQ(pages, 6);
    EXPECT_EQ(tabs, QStringList({"X && Y axis", "Total pressure", "Analog ch1", "Color", "Date && Time", "Trend"}));
    EXPECT_EQ(rig.doc->yAxis[0].maxExponent, before.maxExponent);

    rig.doc->measureMode = KindCalibration;
    preview.runModal = [&](PropertySheet& sheet) {
        caption = sheet.windowTitle();
        sheet.resize(360, 300);
        sheet.show();
        keep(sheet.grab().toImage(), "calib-sheet-0.png");
        sheet.SetActivePage(1);
        keep(sheet.grab().toImage(), "calib-sheet-1.png");
        return kSheetOk;
    };
    rig.view->OnDisplaySetting();
    EXPECT_EQ(caption, QStringLiteral("Calibration display setting"));
}
