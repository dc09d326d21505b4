// The calculated channels' formula checker, the AND-list check, the table
// operations and the row texts, without the dialogs.
#include "recipes/calc_channels.h"

#include "common/calc_entries.h"

#include "platform/codepage.h"
#include "settings/formula.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace ztx;

namespace {

const FormulaEvaluator kEvaluate = [](QByteArrayView text, double& value) { return EvaluateFormula(text, value); };

FormulaCheckInput scanRange(int first, int last, std::initializer_list<int> boundVariables)
{
    FormulaCheckInput in;
    in.firstMass = first;
    in.lastMass = last;
    for (int v : boundVariables)
        in.bound[size_t(v)] = true;
    return in;
}

QString formulaRefusal(QByteArrayView formula, const FormulaCheckInput& in)
{
    return checkCalcFormula("desc", formula, in, kEvaluate).value_or(QStringLiteral("passes"));
}

CalcChannelEntry channel(const char* formula, qint32 upperMode = 1, qint32 lowerMode = 0)
{
    return calctest::channel((QByteArray("ch ") + formula).constData(), formula, upperMode, lowerMode);
}

AndAlarmEntry andAlarm(const char* list, const char* description)
{
    return calctest::andAlarm(description, list);
}

CalcChannelTable emptyChannels()
{
    CalcChannelTable t;
    std::memset(t.data(), 0, sizeof t);
    return t;
}

AndAlarmTable emptyAndAlarms()
{
    AndAlarmTable t;
    std::memset(t.data(), 0, sizeof t);
    return t;
}

} // namespace

TEST(CalcFormulaCheck, FormulasOfTheSweepRangeAndTheirRefusals)
{
    const FormulaCheckInput abc = scanRange(1, 100, {0, 1, 2});
    const FormulaCheckInput ab = scanRange(1, 100, {0, 1});
    const FormulaCheckInput a = scanRange(1, 100, {0});
    const struct
    {
        const char* formula;
        const FormulaCheckInput& in;
        const char* expected;
    } cases[] = {
        {"(A+B+C)/3", abc, "passes"},
        {"(A+B+C)/3", ab, "Abnormal Formula"}, // C "undefined"
        {"A/SUM(2,50)", a, "passes"},
        {"A/SUM(0,50)", a, "Abnormal Formula (SUM format 1)"},
        {"A/SUM(2,101)", a, "Abnormal Formula (SUM format 2)"},
        {"A/SUM(50,2)", a, "Abnormal Formula (SUM format 2)"},
        {"A/SUM(2,50", a, "Abnormal Formula (SUM format 0)"},
        {"A/SUM(2", a, "Abnormal Formula (SUM format 0)"},
        {"A/SUM(", a, "Abnormal Formula (SUM format 0)"},
        {"A/SUM(0", a, "Abnormal Formula (SUM format 0)"}, // no comma: the first number is not judged yet
        {"A/Sum(2,50)", a, "passes"},                      // SUM( in any case; the S as typed
        {"A/sum(2,50)", a, "Abnormal Formula"},            // its lower-case s is no token
        {"A-B", ab, "passes"},                             // 0 is not judged
        {"A/(B-A)", ab, "passes"},                         // divides by zero when both read 1
        {"A+", a, "Abnormal Formula"},                     // passes the walk, fails the evaluation
        {"A B", ab, "Abnormal Formula"},
        {"2.5*A", a, "Abnormal Formula"},
        {"-A", a, "Abnormal Formula"},
        {"A(B)", ab, "Abnormal Formula"},
        {"(A))", a, "Abnormal Formula"},
        {"((A)", a, "Abnormal Formula"},
        {"A2", a, "Abnormal Formula"},
        {"12*A", a, "passes"},
        {"S*2", a, "passes"}, // a bare S reads 1 like a SUM term
        {"F+A", a, "Abnormal Formula"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formulaRefusal(c.formula, c.in), QString::fromLatin1(c.expected)) << c.formula;
}

TEST(CalcFormulaCheck, EmptyTextsAndTheFirst31Bytes)
{
    const FormulaCheckInput a = scanRange(1, 100, {0});
    EXPECT_EQ(checkCalcFormula("", "A", a, kEvaluate), QString::fromLatin1(kAbnormalDescription));
    EXPECT_EQ(checkCalcFormula("d", "", a, kEvaluate), QString::fromLatin1(kAbnormalFormulaLength));
    // 40 characters: only the first 31 are checked, so the bad tail goes unseen.
    const QByteArray forty = QByteArray("A+A+A+A+A+A+A+A+A+A+A+A+A+A+A+A") + "+xxxxxxxx";
    ASSERT_EQ(forty.size(), 40);
    EXPECT_EQ(checkCalcFormula("d", forty, a, kEvaluate), std::nullopt);
    // Cut after 31 bytes the formula ends in an operator.
    const QByteArray endsInOperator = QByteArray(30, '1') + "+A";
    EXPECT_EQ(checkCalcFormula("d", endsInOperator, a, kEvaluate), QString::fromLatin1(kAbnormalFormula));
}

TEST(CalcTexts, FieldsTakeAt31BytesWithoutSplittingADoubleByteCharacter)
{
    CalcChannelEntry e = newCalcChannelEntry();
    std::memset(e.description, 'x', sizeof e.description);
    // 30 single bytes and a double-byte character: the character does not fit.
    const QByteArray text = QByteArray(30, 'a') + toCp932(QStringLiteral("\u30ac"));
    setFieldText(e.description, text);
    EXPECT_EQ(fieldText(e.description), QByteArray(30, 'a'));
    EXPECT_EQ(e.description[31], 'x'); // behind the terminator: kept
    // A stored text without its terminator reads up to the field's end.
    std::memset(e.formula, 'B', sizeof e.formula);
    EXPECT_EQ(fieldText(e.formula), QByteArray(32, 'B'));
}

TEST(AndAlarmCheck, ListsOfDefinedChannelsWithLimits)
{
    CalcChannelTable channels = emptyChannels();
    channels[0] = channel("A");
    channels[1] = channel("B", 0, 0); // no limit
    channels[2] = channel("C", 0, 2);
    const struct
    {
        const char* list;
        const char* expected;
    } cases[] = {
        {"1,3", "passes"},
        {"1,,3,", "passes"},
        {"1,x", "Abnormal Formula."},
        {"1, 3", "Abnormal Formula."},
        {"4", "Abnormal Formula (Undefine Calc Fomula [4])"},
        {"0", "Abnormal Formula (Undefine Calc Fomula [0])"},
        {"101", "Abnormal Formula (Undefine Calc Fomula [101])"},
        {"2", "Abnormal Formula (Undefine Calc Fomula[Upper or Lower] [2])"},
        {"3,2,4", "Abnormal Formula (Undefine Calc Fomula[Upper or Lower] [2])"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(checkAndAlarmList(c.list, channels).value_or(QStringLiteral("passes")), QString::fromLatin1(c.expected))
            << c.list;
    EXPECT_EQ(checkAndAlarmTexts("", "1", channels), QString::fromLatin1(kAbnormalDescription));
    EXPECT_EQ(checkAndAlarmTexts("d", "", channels), QString::fromLatin1(kAbnormalFormulaLength));
    EXPECT_EQ(checkAndAlarmTexts("d", "1,3", channels), std::nullopt);
}

TEST(CalcChannelDelete, TheAndListsFollowTheRenumberedChannels)
{
    CalcChannelTable channels = emptyChannels();
    for (int i = 0; i < 5; ++i)
        channels[size_t(i)] = channel(QByteArray(1, char('A' + i)).constData());
    AndAlarmTable alarms = emptyAndAlarms();
    alarms[0] = andAlarm("3,4,5", "first");
    alarms[1] = andAlarm("1,5", "second");
    alarms[2] = andAlarm("3", "only three");
    alarms[3] = andAlarm("1,2", "below");
    alarms[4] = andAlarm("4,x,3", "odd");

    deleteCalcChannel(channels, alarms, 2); // channel 3

    EXPECT_EQ(fieldText(channels[2].formula), "D");
    EXPECT_EQ(fieldText(channels[3].formula), "E");
    const CalcChannelEntry zero = [] {
        CalcChannelEntry e;
        std::memset(&e, 0, sizeof e);
        return e;
    }();
    EXPECT_EQ(std::memcmp(&channels[99], &zero, sizeof zero), 0);
    EXPECT_EQ(channels[4].defined, 0);

    EXPECT_EQ(fieldText(alarms[0].list), "3,4");
    EXPECT_EQ(fieldText(alarms[1].list), "1,4");
    // "3" was left empty: its alarm is gone and the later ones moved up.
    EXPECT_EQ(fieldText(alarms[2].description), "below");
    EXPECT_EQ(fieldText(alarms[2].list), "1,2");
    EXPECT_EQ(fieldText(alarms[3].list), "3,x");
    EXPECT_EQ(alarms[4].defined, 0);
    EXPECT_EQ(definedCount(alarms), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(alarms[size_t(i)].defined, 1) << i;
}

TEST(CalcChannelDelete, GapsKeepTheirNumbersAndAddTakesTheFirstFreeEntry)
{
    CalcChannelTable channels = emptyChannels();
    channels[0] = channel("A");
    channels[3] = channel("D"); // entries 2 and 3 undefined
    EXPECT_EQ(definedCount(channels), 2);
    EXPECT_EQ(firstUndefined(channels), 1);
    EXPECT_EQ(calcChannelRowTexts(channels[3], 4)[0], "  4");
    AndAlarmTable alarms = emptyAndAlarms();
    alarms[0] = andAlarm("1,4", "a");
    deleteCalcChannel(channels, alarms, 3);
    EXPECT_EQ(fieldText(alarms[0].list), "1");
    for (auto& e : channels)
        e.defined = 1;
    EXPECT_EQ(firstUndefined(channels), -1);
}

TEST(CalcChannelRows, TheListTexts)
{
    CalcChannelEntry e = channel("A/B", 2, 1);
    e.upperLimit = 1.0e-14f;
    e.lowerLimit = 2.5e-6f;
    setFieldText(e.description, "ratio");
    const auto row = calcChannelRowTexts(e, 7);
    EXPECT_EQ(row[0], "  7");
    EXPECT_EQ(row[1], "ratio");
    EXPECT_EQ(row[2], "A/B");
    EXPECT_EQ(row[3], " 1.00e-014");
    EXPECT_EQ(row[4], " 2.50e-006");
    EXPECT_EQ(row[5], "Enable");
    e.lowerMode = 0;
    const auto noOutput = calcChannelRowTexts(e, 100);
    EXPECT_EQ(noOutput[0], "100");
    EXPECT_EQ(noOutput[4], "");
    EXPECT_EQ(noOutput[5], "");
    const auto andRow = andAlarmRowTexts(andAlarm("1,2", "both"), 12);
    EXPECT_EQ(andRow[0], " 12");
    EXPECT_EQ(andRow[1], "both");
    EXPECT_EQ(andRow[2], "1,2");
}

TEST(CalcAlarmBand, ThePictureOfTheLimits)
{
    EXPECT_EQ(alarmBand(true, true, 1e-6, 1e-5), AlarmBand::Between);
    EXPECT_EQ(alarmBand(true, true, 1e-5, 1e-6), AlarmBand::Outside);
    EXPECT_EQ(alarmBand(true, true, 1e-5, 1e-5), AlarmBand::Outside);
    EXPECT_EQ(alarmBand(true, false, 1e-5, 1e-6), AlarmBand::Above);
    EXPECT_EQ(alarmBand(false, true, 1e-5, 1e-6), AlarmBand::Below);
    EXPECT_EQ(alarmBand(false, false, 1e-5, 1e-6), AlarmBand::None);
}
