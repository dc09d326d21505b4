// The colour pages: where the swatches are painted, what a double click
// hits, and how each sheet hands the colours and the custom colours back.
#include "sheet_rig.h"

#include "settings/gui/graph_pen_set.h"

#include <QColorDialog>
#include <QTimer>

#include <gtest/gtest.h>

using namespace ztx;

namespace {

Color1PageFields colours1()
{
    Color1PageFields f;
    f.bar = 0x0000FF;
    f.cursor = 0x00FF00;
    f.back = 0xFF0000;
    f.grid = 0x808080;
    f.total = 0x00FFFF;
    f.analog1 = 0xFF00FF;
    f.analog2 = 0xFFFF00;
    f.mark = 0x204060;
    return f;
}

QImage shown(QWidget& page)
{
    page.resize(400, 300);
    page.show();
    return page.grab().toImage();
}

} // namespace

TEST(ColourPages, TheSwatchesLieAtTheirPixelsWithTheirColourInsideTheSunkenEdge)
{
    CustomColors custom{};
    CPPageColor1 page(colours1(), custom);
    PropertySheet sheet("s", nullptr, 0);
    sheet.AddPage(&page);
    sheet.makePage(0);
    const int tops[] = {16, 45, 75, 104, 134, 163, 193, 222};
    ASSERT_EQ(page.swatches().size(), 8u);
    const COLORREF colours[] = {0x0000FF, 0x00FF00, 0xFF0000, 0x808080, 0x00FFFF, 0xFF00FF, 0xFFFF00, 0x204060};
    const QImage img = shown(page);
    for (int i = 0; i < 8; ++i) {
        const SwatchRect r = page.swatches()[size_t(i)];
        EXPECT_EQ(r, (SwatchRect{90, tops[i], 120, tops[i] + 17})) << i;
        EXPECT_EQ(img.pixel(105, tops[i] + 8) & 0xFFFFFF, rgbOf(colours[i])) << i;
        // The edge's two tones on the border, the colour just inside it.
        EXPECT_NE(img.pixel(90, tops[i] + 8) & 0xFFFFFF, rgbOf(colours[i])) << i;
        EXPECT_NE(img.pixel(119, tops[i] + 8) & 0xFFFFFF, img.pixel(90, tops[i] + 8) & 0xFFFFFF) << i;
        EXPECT_EQ(img.pixel(92, tops[i] + 2) & 0xFFFFFF, rgbOf(colours[i])) << i;
    }
    CPPageColor2 two(Color2PageFields{});
    CPPageColor3 three(Color3PageFields{});
    sheet.AddPage(&two);
    sheet.AddPage(&three);
    sheet.makePage(1);
    sheet.makePage(2);
    EXPECT_EQ(two.swatches(), swatchColumn(95, 6));
    EXPECT_EQ(three.swatches(), swatchColumn(100, 4));
    EXPECT_EQ(three.swatches().back(), (SwatchRect{100, 104, 130, 121}));
}

TEST(ColourPages, ADoubleClickOpensTheDialogOnlyOnASwatchEdgesIncluded)
{
    ScriptedColorChooser chooser;
    ColorChooserOverride use(chooser);
    CustomColors custom{};
    custom[2] = 0x123456;
    CPPageColor1 page(colours1(), custom);
    PropertySheet sheet("s", nullptr, 0);
    sheet.AddPage(&page);
    sheet.makePage(0);
    struct Case
    {
        QPoint p;
        int opens; // the swatch's colour offered, -1 none
    };
    const Case cases[] = {{{120, 33}, 0x0000FF}, {{121, 33}, -1},      {{120, 34}, -1},        {{90, 16}, 0x0000FF},
                          {{89, 16}, -1},        {{90, 45}, 0x00FF00}, {{105, 239}, 0x204060}, {{105, 240}, -1}};
    for (const Case& c : cases) {
        chooser.offers.clear();
        page.OnLButtonDblClk(c.p);
        if (c.opens < 0) {
            EXPECT_TRUE(chooser.offers.empty()) << c.p.x() << "," << c.p.y();
            continue;
        }
        ASSERT_EQ(chooser.offers.size(), 1u) << c.p.x() << "," << c.p.y();
        EXPECT_EQ(toColorRef(chooser.offers[0].initial), COLORREF(c.opens));
        EXPECT_EQ(toColorRef(chooser.offers[0].custom[2]), 0x123456u);
    }
    // All were cancelled: nothing changed.
    EXPECT_FALSE(page.record().changed);
    EXPECT_FALSE(sheet.applyButton()->isEnabled());
}

TEST(ColourPages, TheSameColourAcceptedMarksThePageAndOkRewritesTheSlotAndRebuildsThePens)
{
    SheetRig rig(KindScan);
    const COLORREF bar = rig.app.colorTable.Bar;
    rig.chooser.answer = [](const QColor& initial, CustomColours&) { return std::optional<QColor>(initial); };
    rig.app.colorTable.Bar = bar ^ 1;
    rig.open([&](DisplaySettingSheet& s) {
        clickTab(s, 1);
        static_cast<ColourSwatchPage*>(s.GetPage(1))->OnLButtonDblClk(QPoint(100, 20));
        EXPECT_TRUE(s.GetPage(1)->isModified());
        EXPECT_TRUE(s.applyButton()->isEnabled());
        s.OnOK();
    });
    EXPECT_EQ(rig.app.colorTable.Bar, bar ^ 1);
    EXPECT_EQ(rig.main.pens, 1);
}

TEST(ColourPages, EachSheetHandsTheCustomColoursBackByItsOwnRule)
{
    const auto pick = [](const QColor&, CustomColours& custom) {
        custom[5] = QColor(9, 8, 7);
        return std::optional<QColor>(QColor(1, 2, 3));
    };
    // The scan page writes the application's custom colours at once; Cancel keeps them.
    {
        SheetRig rig(KindScan);
        const COLORREF back = rig.app.colorTable.Back;
        rig.chooser.answer = pick;
        rig.open([&](DisplaySettingSheet& s) {
            static_cast<ColourSwatchPage*>(s.GetPage(1))->OnLButtonDblClk(QPoint(100, 80));
            EXPECT_EQ(rig.app.colorTable.user[5], 0x070809u);
            s.cancelButton()->click();
        });
        EXPECT_EQ(rig.app.colorTable.user[5], 0x070809u);
        EXPECT_EQ(rig.app.colorTable.Back, back);
        EXPECT_EQ(rig.main.pens, 0);
    }
    // Analog: on a copy; Cancel leaves the table and the pens.
    {
        SheetRig rig(KindAnalog);
        const ColorTable before = rig.app.colorTable;
        rig.chooser.answer = pick;
        rig.open([&](DisplaySettingSheet& s) {
            clickTab(s, 1);
            static_cast<ColourSwatchPage*>(s.GetPage(1))->OnLButtonDblClk(QPoint(100, 20));
            EXPECT_EQ(rig.app.colorTable.user[5], before.user[5]);
            s.cancelButton()->click();
        });
        EXPECT_EQ(rig.app.colorTable.user, before.user);
        EXPECT_EQ(rig.app.colorTable.Bar, before.Bar);
        EXPECT_EQ(rig.main.pens, 0);
    }
    // Analog: OK hands the custom colours back without a swatch change;
    // Apply only after a change.
    {
        SheetRig rig(KindAnalog);
        rig.app.colorTable.user[3] = 0x111111;
        rig.open([&](DisplaySettingSheet& s) {
            clickTab(s, 1);
            rig.app.colorTable.user[3] = 0x222222;
            typeInto(s.GetPage(0), 1052, "-3");
            s.applyButton()->click();
            EXPECT_EQ(rig.app.colorTable.user[3], 0x222222u);
            s.OnOK();
        });
        EXPECT_EQ(rig.app.colorTable.user[3], 0x111111u);
        EXPECT_EQ(rig.main.pens, 0);
    }
    {
        SheetRig rig(KindAnalog);
        rig.chooser.answer = pick;
        rig.open([&](DisplaySettingSheet& s) {
            clickTab(s, 1);
            static_cast<ColourSwatchPage*>(s.GetPage(1))->OnLButtonDblClk(QPoint(100, 20));
            s.applyButton()->click();
            EXPECT_EQ(rig.app.colorTable.user[5], 0x070809u);
            EXPECT_EQ(rig.app.colorTable.Bar, 0x030201u);
            EXPECT_EQ(rig.main.pens, 1);
            s.cancelButton()->click();
        });
        EXPECT_EQ(rig.app.colorTable.Bar, 0x030201u);
    }
    // Calibration: a new Back reaches the table every window draws with.
    {
        SheetRig rig(KindCalibration);
        rig.chooser.answer = pick;
        rig.open([&](DisplaySettingSheet& s) {
            clickTab(s, 1);
            static_cast<ColourSwatchPage*>(s.GetPage(1))->OnLButtonDblClk(QPoint(115, 50));
            s.OnOK();
        });
        EXPECT_EQ(rig.app.colorTable.Back, 0x030201u);
        EXPECT_EQ(rig.app.colorTable.user[5], 0x070809u);
        EXPECT_EQ(rig.main.pens, 1);
    }
}

TEST(ChooseColor, TheDesktopDialogOffersTheCustomColoursAndGivesNothingOnCancel)
{
    for (const bool accept : {true, false}) {
        CustomColours custom;
        for (int i = 0; i < 16; ++i)
            custom[size_t(i)] = QColor(i, i, i);
        QColor seenInitial;
        QColor seenCustom;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            seenInitial = dialog->currentColor();
            seenCustom = QColorDialog::customColor(7);
            QColorDialog::setCustomColor(7, QColor(70, 71, 72));
            dialog->setCurrentColor(QColor(200, 100, 50));
            if (accept)
                dialog->accept();
            else
                dialog->reject();
        });
        const std::optional<QColor> chosen = ChooseColor(nullptr, QColor(10, 20, 30), custom);
        EXPECT_EQ(seenInitial, QColor(10, 20, 30));
        EXPECT_EQ(seenCustom, QColor(7, 7, 7));
        EXPECT_EQ(chosen.has_value(), accept);
        if (accept) {
            EXPECT_EQ(*chosen, QColor(200, 100, 50));
            EXPECT_EQ(custom[7], QColor(70, 71, 72));
        } else {
            EXPECT_EQ(custom[7], QColor(7, 7, 7));
        }
    }
}
