// A sensor window's view on its document with the real display sheets
// behind its Display command: the boxes go to a recording message service,
// the colour dialog to a scripted chooser, and each test drives the shown
// sheet through `open`.
#pragma once

#include "displaysettings/gui/display_sheets.h"
#include "platform/gui/choose_color.h"
#include "platform/gui/message_service.h"
#include "view/gui/view_rig.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

struct RecordingWindow : ztx::SensorWindow
{
    std::vector<int> yScale;
    void SetYScaleButtons(int log) override { yScale.push_back(log); }
};

struct RecordingMain : ztx::MainFrame
{
    int pens = 0;
    void CreateGraphPens() override { ++pens; }
};

struct SheetRig : ViewRig
{
    static constexpr qint64 kT0 = 1700000000;

    explicit SheetRig(int kind) : ViewRig(kind, 900, 600), boxOverride(boxes), colourOverride(chooser)
    {
        ztx::DocumentNeighbours nb;
        nb.window = &window;
        nb.mainFrame = &main;
        doc->setNeighbours(nb);
        view->setDisplaySheetRunner(&sheets);
        doc->SensorTypeCopy.lowestMass = 1;
        doc->SensorTypeCopy.highestMass = 300;
        doc->Recipe.scanFirstMass = 10;
        doc->Recipe.scanLastMass = 14;
        doc->dispFirstMassScan = 10;
        doc->dispLastMassScan = 14;
        doc->pointsCount = 5;
        draw();
    }
    // n scan records 100 s apart, the signals the switches name after the
    // five points.
    void scanRecords(int n, ztx::AcquisitionSwitches has = {})
    {
        doc->scanSwitches = has;
        const size_t extra = size_t(has.tp + has.analog1 + has.analog2);
        doc->records.resize(size_t(n));
        for (int i = 0; i < n; ++i) {
            CZTXData& r = doc->records[size_t(i)];
            r.time = kT0 + 100 * i;
            r.values = std::vector<float>(5 + extra, 1e-9f * float(i + 1));
        }
        doc->recordCount = n;
        doc->ShownRecordIndex = quint32(std::max(0, n - 1));
    }
    // Runs the Display command; `drive` works the shown sheet, whose end
    // (OK, Cancel or nothing) is the answer.
    void open(const std::function<void(ztx::DisplaySettingSheet&)>& drive)
    {
        sheets.runModal = [drive](ztx::DisplaySettingSheet& s) {
            s.resize(520, 440);
            s.show();
            drive(s);
            const int r = s.result();
            s.hide();
            return r == ztx::IDOK ? ztx::IDOK : ztx::IDCANCEL;
        };
        view->OnDisplaySetting();
    }

    ztx::DisplaySheets sheets{app};
    ztx::RecordingMessageService boxes;
    ztx::MessageServiceOverride boxOverride;
    ztx::ScriptedColorChooser chooser;
    ztx::ColorChooserOverride colourOverride;
    RecordingWindow window;
    RecordingMain main;
};

template <typename W = QWidget>
W* control(QWidget* page, int id)
{
    return page->findChild<W*>(QStringLiteral("id_%1").arg(id));
}

inline QStringList tabTexts(const ztx::PropertySheet& s)
{
    QStringList out;
    for (int i = 0; i < s.tabBar()->count(); ++i)
        out << s.tabBar()->tabText(i);
    return out;
}

inline void clickTab(ztx::PropertySheet& s, int index)
{
    QTest::mouseClick(s.tabBar(), Qt::LeftButton, {}, s.tabBar()->tabRect(index).center());
}

inline void typeInto(QWidget* page, int id, const QString& text)
{
    control<QLineEdit>(page, id)->setText(text);
}

// The Y-axis table entries of a document before and after a sheet, entry by entry.
inline void expectSameAxes(const std::vector<ztx::YAxisEntry>& a, const std::vector<ztx::YAxisEntry>& b)
{
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].maxMantissa, b[i].maxMantissa) << i;
        EXPECT_EQ(a[i].maxExponent, b[i].maxExponent) << i;
        EXPECT_EQ(a[i].minMantissa, b[i].minMantissa) << i;
        EXPECT_EQ(a[i].minExponent, b[i].minExponent) << i;
    }
}
