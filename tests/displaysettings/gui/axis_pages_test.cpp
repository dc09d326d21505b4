// The Y-axis pages on a sheet of their own: the exponent ranges of the
// family, the checks and their messages in order, the arrows and the
// displayed m/z range.
#include "sheet_rig.h"

#include "platform/gui/spin_button.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QTimeEdit>

#include <gtest/gtest.h>

#include <memory>

using namespace ztx;

namespace {

// One page made on a sheet, its boxes recorded.
struct OnePage
{
    explicit OnePage(PropertyPage& page) : override(boxes)
    {
        sheet.AddPage(&page);
        sheet.makePage(0);
    }
    QStringList texts() const
    {
        QStringList out;
        for (const auto& c : boxes.calls())
            out << c.text;
        return out;
    }
    RecordingMessageService boxes;
    MessageServiceOverride override;
    PropertySheet sheet{QStringLiteral("sheet"), nullptr, 0};
};

SheetUnits units(int valueSet, int pressureUnit, int gaugeKind)
{
    SheetUnits u;
    u.valueSet = valueSet;
    u.pressureUnit = pressureUnit;
    u.gaugeKind = gaugeKind;
    return u;
}

AxisPageFields axis(int maxM, int maxE, int minM, int minE)
{
    AxisPageFields f;
    f.axis = {maxM, maxE, minM, minE};
    f.logRadio = 0;
    return f;
}

template <typename Fields>
Fields withAxis(Fields f, const AxisPageFields& a)
{
    static_cast<AxisPageFields&>(f) = a;
    return f;
}

} // namespace

TEST(YAxisPages, EachMemberTakesTheExponentsOfItsRule)
{
    struct Case
    {
        const char* name;
        std::function<std::unique_ptr<YAxisPage>()> make;
        ExponentRange range;
    };
    Analog1PageFields ratio;
    ratio.kind = 2;
    ratio.title = "PP-Ratio1";
    Analog1PageFields type1;
    type1.kind = 1;
    type1.analogType = 1;
    const Case cases[] = {
        {"peak ion current, gauge 2",
         [] { return std::make_unique<CPPagePeak>(PeakPageFields{}, units(0, 0, 2)); },
         {-14, 5}},
        {"peak pressure in Pa",
         [] { return std::make_unique<CPPagePeak>(PeakPageFields{}, units(1, 0, 0)); },
         {-14, 2}},
        {"peak pressure in Torr",
         [] { return std::make_unique<CPPagePeak>(PeakPageFields{}, units(1, 1, 0)); },
         {-15, 0}},
        {"peak ppm", [] { return std::make_unique<CPPagePeak>(PeakPageFields{}, units(2, 0, 2)); }, {-8, 8}},
        {"trend-mode PP-Ratio1", [&] { return std::make_unique<CPPageAnalog1>(ratio, units(1, 1, 0)); }, {-7, 7}},
        {"analog type 1 in Pa", [&] { return std::make_unique<CPPageAnalog1>(type1, units(0, 0, 0)); }, {-14, 3}},
        {"analog type 1 in mbar", [&] { return std::make_unique<CPPageAnalog1>(type1, units(0, 2, 0)); }, {-15, 3}},
        {"total pressure in Torr, gauge 2",
         [] { return std::make_unique<CPPageTotal>(TotalPageFields{}, units(0, 1, 2)); },
         {-15, 3}},
        {"analog window, pressure in Torr",
         [] { return std::make_unique<CPPagePeak2>(Peak2PageFields{}, units(1, 1, 0)); },
         {-14, 2}},
        {"calibration, gauge 2",
         [] { return std::make_unique<CPPageCalib>(CalibPageFields{}, units(1, 1, 2)); },
         {-14, 5}},
    };
    for (const Case& c : cases) {
        auto page = c.make();
        OnePage on(*page);
        EXPECT_EQ(page->exponentRange(), c.range) << c.name;
        EXPECT_EQ(page->spin(1)->minimum(), c.range.low) << c.name;
        EXPECT_EQ(page->spin(3)->maximum(), c.range.high) << c.name;
        EXPECT_EQ(page->spin(0)->maximum(), 9) << c.name;
        EXPECT_EQ(page->spin(2)->minimum(), 1) << c.name;
    }
}

TEST(YAxisPages, TheChecksRefuseInTheirOrderWithTheirMessages)
{
    struct Case
    {
        const char* name;
        int pressureUnit, gaugeKind;
        QString maxM, maxE, minM, minE;
        QStringList boxes; // empty: accepted
    };
    const QString enlarge = "Please enlarge the maximum value of the Y axis\n more than minimum value.";
    const Case cases[] = {
        {"maximum equal to minimum", 0, 0, "3", "-6", "3", "-6", {enlarge}},
        {"2e-14 over 9e-15 in Torr", 1, 0, "2", "-14", "9", "-15", {}},
        {"maximum exponent 3 in Pa", 0, 0, "1", "3", "1", "-10", {"Please enter an integer between -14 and 2."}},
        {"maximum exponent 3 with gauge kind 2", 0, 2, "1", "3", "1", "-10", {}},
        {"minimum exponent below the range",
         1,
         0,
         "1",
         "-3",
         "1",
         "-16",
         {"Please enter an integer between -15 and 0."}},
        {"a mantissa 0", 0, 0, "0", "-3", "1", "-10", {"Enter an integer between 1 and 9."}},
        {"a mantissa 10", 0, 0, "1", "-3", "10", "-10", {"Enter an integer between 1 and 9."}},
        {"no integer", 0, 0, "1", "x", "1", "-10", {"Enter an integer."}},
        {"the minimum mantissa before the maximum", 0, 0, "x", "-3", "0", "-10", {"Enter an integer between 1 and 9."}},
    };
    for (const Case& c : cases) {
        TotalPageFields f = withAxis(TotalPageFields{}, axis(1, -5, 1, -9));
        CPPageTotal page(f, units(0, c.pressureUnit, c.gaugeKind));
        OnePage on(page);
        page.maxMantissaEdit()->setText(c.maxM);
        page.maxExponentEdit()->setText(c.maxE);
        page.minMantissaEdit()->setText(c.minM);
        page.minExponentEdit()->setText(c.minE);
        EXPECT_EQ(page.OnKillActive(), c.boxes.isEmpty()) << c.name;
        EXPECT_EQ(on.texts(), c.boxes) << c.name;
        if (c.boxes.isEmpty())
            EXPECT_EQ(page.values().axis.maxExponent, c.maxE.toInt()) << c.name;
        else
            EXPECT_EQ(page.values().axis.maxExponent, -5) << c.name;
    }
}

TEST(YAxisPages, TheArrowsStopAtTheRangeWhileTypedTextStays)
{
    CPPagePeak page(withAxis(PeakPageFields{}, axis(1, 1, 1, -10)), units(0, 0, 0));
    OnePage on(page);
    page.spin(1)->step(1);
    EXPECT_EQ(page.maxExponentEdit()->text(), "2");
    page.spin(1)->step(1);
    EXPECT_EQ(page.maxExponentEdit()->text(), "2");
    // The Up and Down keys in the edit step as the arrows do.
    QTest::keyClick(page.maxExponentEdit(), Qt::Key_Down);
    EXPECT_EQ(page.maxExponentEdit()->text(), "1");
    EXPECT_TRUE(page.isModified());
    page.maxExponentEdit()->setText("12");
    EXPECT_EQ(page.maxExponentEdit()->text(), "12");
    EXPECT_FALSE(page.OnKillActive());
    EXPECT_EQ(on.texts(), QStringList{"Please enter an integer between -14 and 2."});
}

TEST(YAxisPages, LoadingTheValuesMarksNothingAndAStoredBadAxisOpensWithoutABox)
{
    CPPageCalib page(withAxis(CalibPageFields{}, axis(1, -8, 1, -8)), units(0, 0, 0));
    OnePage on(page);
    EXPECT_FALSE(page.isModified());
    EXPECT_FALSE(on.sheet.applyButton()->isEnabled());
    EXPECT_TRUE(on.boxes.calls().empty());
    control<QAbstractButton>(&page, 1029)->click();
    EXPECT_TRUE(on.sheet.applyButton()->isEnabled());
    EXPECT_FALSE(page.OnKillActive());
}

TEST(MassRange, TheChecksAndTheArrowsFollowEachOther)
{
    struct Case
    {
        QString min, max;
        QStringList boxes;
    };
    const Case cases[] = {
        {"20", "20", {}},
        {"21", "20", {"Please enlarge the maximum value of the display mass number\n more than minimum value."}},
        {"1", "20", {"Please adjust the minimum value of\n the display mass number to 2 or more."}},
        {"2", "301", {"Please adjust the maximum value of\n the display mass number to 300 or less."}},
    };
    for (const Case& c : cases) {
        PeakPageFields f = withAxis(PeakPageFields{}, axis(1, -5, 1, -9));
        f.firstMass = 5;
        f.lastMass = 40;
        f.lowestMass = 2;
        f.highestMass = 300;
        CPPagePeak page(f, units(0, 0, 0));
        OnePage on(page);
        typeInto(&page, 1059, c.min);
        typeInto(&page, 1060, c.max);
        EXPECT_EQ(page.OnKillActive(), c.boxes.isEmpty()) << c.min.toStdString();
        EXPECT_EQ(on.texts(), c.boxes);
        if (c.boxes.isEmpty()) {
            EXPECT_EQ(page.values().firstMass, 20);
            EXPECT_EQ(page.values().lastMass, 20);
        }
    }
    PeakPageFields f = withAxis(PeakPageFields{}, axis(1, -5, 1, -9));
    f.firstMass = 5;
    f.lastMass = 12;
    f.lowestMass = 2;
    f.highestMass = 300;
    CPPagePeak page(f, units(0, 0, 0));
    OnePage on(page);
    auto* minSpin = control<SpinButton>(&page, 1061);
    auto* maxSpin = control<SpinButton>(&page, 1062);
    for (int i = 0; i < 5; ++i)
        minSpin->step(1);
    EXPECT_EQ(control<QLineEdit>(&page, 1059)->text(), "10");
    for (int i = 0; i < 5; ++i)
        maxSpin->step(-1);
    EXPECT_EQ(control<QLineEdit>(&page, 1060)->text(), "10");
    // The Min arrow now stops at the Max arrow's place.
    minSpin->step(1);
    EXPECT_EQ(control<QLineEdit>(&page, 1059)->text(), "10");
}

TEST(TrendAxisPage, TheSpanPickersAndLatestFollowTheirRules)
{
    Trend1PageFields f = withAxis(Trend1PageFields{}, axis(1, -5, 1, -8));
    f.span = 20; // beyond the 14 items
    f.numeric = 1;
    f.time.count = 3;
    f.time.first = CTime(1700000000);
    f.time.last = CTime(1700000200);
    f.time.date = f.time.time = CTime(1700000100);
    f.time.latest = true;
    CPPageTrend1 page(f, units(2, 0, 0));
    OnePage on(page);
    EXPECT_EQ(page.exponentRange(), (ExponentRange{-8, 8}));
    ASSERT_EQ(page.widthCombo()->count(), 14);
    EXPECT_EQ(page.widthCombo()->itemText(0), "30sec");
    EXPECT_EQ(page.widthCombo()->itemText(13), "7days");
    EXPECT_EQ(page.widthCombo()->currentIndex(), -1);
    EXPECT_TRUE(page.numericBox()->isChecked());
    EXPECT_TRUE(page.latestBox()->isChecked());
    EXPECT_FALSE(page.isModified());
    EXPECT_FALSE(page.values().timeChanged);
    EXPECT_EQ(page.timePicker()->displayFormat(), "HH:mm:ss");
    EXPECT_EQ(page.datePicker()->minimumDateTime(), QDateTime::fromSecsSinceEpoch(1700000000));
    EXPECT_TRUE(page.OnKillActive());
    EXPECT_EQ(page.values().span, 20);

    // A picker change saves the page (its checks too), copies the moment,
    // clears Latest and changes the left end, even with the axis refused.
    page.maxExponentEdit()->setText("-8");
    page.timePicker()->setDateTime(QDateTime::fromSecsSinceEpoch(1700000150));
    EXPECT_EQ(on.texts(), QStringList{"Please enlarge the maximum value of the Y axis\n more than minimum value."});
    EXPECT_EQ(page.datePicker()->dateTime(), QDateTime::fromSecsSinceEpoch(1700000150));
    EXPECT_FALSE(page.latestBox()->isChecked());
    EXPECT_TRUE(page.values().timeChanged);
    EXPECT_EQ(page.values().time.picked().GetTime(), 1700000150);
    EXPECT_EQ(page.values().axis.maxExponent, -5);

    page.widthCombo()->activated(3);
    EXPECT_EQ(page.values().span, 3);

    // The page waits for the trend sheet; ZTX_SHOTS names a folder to look at it.
    const QString shots = qEnvironmentVariable("ZTX_SHOTS");
    if (!shots.isEmpty()) {
        on.sheet.resize(440, 380);
        on.sheet.show();
        on.sheet.grab().save(QDir(shots).filePath(QStringLiteral("display-trend1-page.png")));
    }
}

TEST(TrendAxisPage, WithoutRecordsBothPickersAreDisabled)
{
    Trend1PageFields f = withAxis(Trend1PageFields{}, axis(1, -5, 1, -9));
    CPPageTrend1 page(f, units(0, 0, 0));
    OnePage on(page);
    EXPECT_FALSE(page.datePicker()->isEnabled());
    EXPECT_FALSE(page.timePicker()->isEnabled());
    EXPECT_TRUE(page.latestBox()->isEnabled());
    page.latestBox()->click();
    EXPECT_TRUE(page.values().timeChanged);
    EXPECT_TRUE(page.isModified());
}
