#include "recipes/recipe_record.h"
#include "recipes/recipe_store.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <optional>
#include <string>

using namespace ztx;

namespace {

// The little-endian bytes a field must have in the file.
QByteArray le(quint64 v, int size)
{
    QByteArray b;
    for (int i = 0; i < size; ++i)
        b += char((v >> (8 * i)) & 0xff);
    return b;
}

QByteArray leFloat(float f)
{
    quint32 bits;
    std::memcpy(&bits, &f, 4);
    return le(bits, 4);
}

struct FieldCase
{
    const char* what;
    std::function<void(RecipeRecord&)> set;
    int offset;
    QByteArray bytes;
};

} // namespace

// Every field written through the structure lands at its place in the file,
// in little-endian order: the fixture is the list of (offset, bytes) pairs the
// older installations read.
TEST(RecipeRecord, FieldsLandAtTheirFileOffsets)
{
    const FieldCase cases[] = {
        {"name", [](RecipeRecord& r) { r.setName("Scan 1-100"); }, 0, QByteArray("Scan 1-100\0", 11)},
        {"default flag", [](RecipeRecord& r) { r.defaultFlag = 1; }, 44, le(1, 4)},
        {"sensor type", [](RecipeRecord& r) { r.sensorType = 7; }, 48, le(7, 1)},
        {"mode", [](RecipeRecord& r) { r.mode = MeasureTrend; }, 49, le(2, 1)},
        {"ionization voltage", [](RecipeRecord& r) { r.ionizationVoltage = 200; }, 50, le(200, 1)},
        {"speed", [](RecipeRecord& r) { r.speedIndex = 5; }, 51, le(5, 1)},
        {"unit", [](RecipeRecord& r) { r.unitY = 2; }, 52, le(2, 1)},
        {"save mode", [](RecipeRecord& r) { r.dataSaveMode = SaveAtSampling; }, 53, le(3, 1)},
        {"emission character", [](RecipeRecord& r) { r.emissionCharacter = 'F'; }, 54, "F"},
        {"TP switch", [](RecipeRecord& r) { r.acquireTotalPressure = 1; }, 56, le(1, 4)},
        {"analog 2 switch", [](RecipeRecord& r) { r.acquireAnalog2 = 1; }, 64, le(1, 4)},
        {"reference", [](RecipeRecord& r) { r.pressureReference = 4; }, 68, le(4, 1)},
        {"scan range",
         [](RecipeRecord& r) {
             r.scanFirstMass = 2;
             r.scanLastMass = 300;
         },
         70, le(2, 2) + le(300, 2)},
        {"analog last", [](RecipeRecord& r) { r.analogLastMass = 0x1234; }, 76, le(0x1234, 2)},
        {"Ch20 mass", [](RecipeRecord& r) { r.channelMass[19] = 44; }, 80 + 38, le(44, 2)},
        {"Ch1 on", [](RecipeRecord& r) { r.channelOn[0] = 1; }, 124, le(1, 4)},
        {"trend unit",
         [](RecipeRecord& r) {
             r.trendUnitY = 1;
             r.trendPressureReference = 3;
         },
         204, le(1, 1) + le(3, 1)},
        {"pressure warning", [](RecipeRecord& r) { r.PressureWarningActive = 1; }, 212, le(1, 4)},
        {"table 1 Ch1 error low A", [](RecipeRecord& r) { r.channelThresholds.values[1][0][ErrorLow] = 1e-9f; }, 268,
         leFloat(1e-9f)},
        {"table 1 Ch2 warning high ppm", [](RecipeRecord& r) { r.channelThresholds.values[2][2][WarningHigh] = 5.f; },
         268 + 48 + 32 + 8, leFloat(5.f)},
        {"table 1 Ch1 enables", [](RecipeRecord& r) { r.channelThresholds.enables[1][ErrorHigh] = 1; }, 1340 + 12,
         le(1, 4)},
        {"scan interval", [](RecipeRecord& r) { r.run.scanIntervalTenths = 10; }, 1704, le(10, 4)},
        {"calibration current", [](RecipeRecord& r) { r.run.calibrationCurrent = 1e-10f; }, 1728, leFloat(1e-10f)},
        {"degas",
         [](RecipeRecord& r) {
             r.run.degasMode = 3;
             r.run.degasMaxPower = 80;
             r.run.degasMinutes = 10;
         },
         1736, le(3, 1) + le(80, 1) + le(0, 1) + le(10, 1)},
        {"only DV-CLOSE", [](RecipeRecord& r) { r.run.onlyDvClose = 1; }, 1744, le(1, 4)},
        {"Ratio2 second term", [](RecipeRecord& r) { r.run.ratio2Terms[1] = 1000; }, 1768, le(1000, 4)},
        {"SEM gain", [](RecipeRecord& r) { r.run.semGain = 123456; }, 1780, le(123456, 4)},
        {"idle Ch1", [](RecipeRecord& r) { r.realTimeIdle.values[1][0][0] = 2.f; }, 1832, leFloat(2.f)},
        {"idle Ch1 enable", [](RecipeRecord& r) { r.realTimeIdle.enables[1][0] = 1; }, 2904, le(1, 4)},
        {"idle options",
         [](RecipeRecord& r) {
             r.judgmentCountIdle = 3;
             r.keepOutputIdle = 1;
         },
         3256, le(3, 4) + le(1, 4)},
        {"process Ch1 enable", [](RecipeRecord& r) { r.realTimeProcess.enables[1][0] = 1; }, 4384, le(1, 4)},
        {"process options", [](RecipeRecord& r) { r.judgmentCountProcess = 9; }, 4736, le(9, 4)},
        {"MAX Ch1 error %", [](RecipeRecord& r) { r.endOfStepMax.values[1][0][1] = 50.f; }, 4780 + 4, leFloat(50.f)},
        {"MAX Ch1 enable", [](RecipeRecord& r) { r.endOfStepMax.enables[1][0] = 1; }, 5584, le(1, 4)},
        {"MIN Ch1", [](RecipeRecord& r) { r.endOfStepMin.values[1][0][0] = 1.f; }, 5892, leFloat(1.f)},
        {"MIN Ch1 enable", [](RecipeRecord& r) { r.endOfStepMin.enables[1][0] = 1; }, 6696, le(1, 4)},
        {"AVE Ch1", [](RecipeRecord& r) { r.endOfStepAve.values[1][0][0] = 1.f; }, 7004, leFloat(1.f)},
        {"AVE options", [](RecipeRecord& r) { r.keepOutputAve = 1; }, 8076, le(1, 4)},
        {"scan mass 1", [](RecipeRecord& r) { r.scanThresholds.values[1][0][0] = 3.f; }, 8128, leFloat(3.f)},
        {"scan mass 302 enable", [](RecipeRecord& r) { r.scanThresholds.enables[302][3] = 1; }, 22640 + 16 * 301 + 12,
         le(1, 4)},
        {"scan options",
         [](RecipeRecord& r) {
             r.scanJudgmentCount = 4;
             r.scanKeepOutput = 1;
         },
         27472, le(4, 4) + le(1, 4)},
        {"gas alarm",
         [](RecipeRecord& r) {
             r.gasAlarmActive = 1;
             r.gasAlarm.keepOutput = 1;
         },
         27480, le(1, 4) + le(1, 4)},
        {"gas 32 active", [](RecipeRecord& r) { r.gasAlarm.gasActive[31] = 1; }, 27488 + 124, le(1, 4)},
        {"gas judgment", [](RecipeRecord& r) { r.gasAlarm.judgmentCount = 7; }, 27616, le(7, 4)},
        {"host gate",
         [](RecipeRecord& r) {
             r.hostGate = 1;
             r.hostGatePressure = 0.5f;
         },
         27624, le(1, 4) + leFloat(0.5f)},
        {"calc options",
         [](RecipeRecord& r) {
             r.calcActive = 1;
             r.calcJudgmentCount = 2;
         },
         27632, le(1, 4) + le(0, 4) + le(2, 4)},
        {"calc 1 formula", [](RecipeRecord& r) { std::strcpy(r.calcChannels[0].formula, "A/B"); }, 27644 + 4,
         QByteArray("A/B\0", 4)},
        {"calc 100 lower limit", [](RecipeRecord& r) { r.calcChannels[99].lowerLimit = 1.f; }, 27644 + 99 * 104 + 100,
         leFloat(1.f)},
        {"AND options", [](RecipeRecord& r) { r.andJudgmentCount = 5; }, 38048, le(5, 4)},
        {"AND 2 description", [](RecipeRecord& r) { std::strcpy(r.andAlarms[1].description, "x"); }, 38052 + 68 + 36,
         QByteArray("x\0", 2)},
        {"family code", [](RecipeRecord& r) { r.familyCode = 3; }, 44852, le(3, 4)},
        {"number of send", [](RecipeRecord& r) { r.numberOfSend = 6; }, 44856, le(6, 1)},
    };
    for (const FieldCase& c : cases) {
        RecipeRecord r = emptyRecipeRecord();
        c.set(r);
        const QByteArray bytes = recipeRecordBytes(r);
        ASSERT_EQ(bytes.size(), kRecipeRecordSize);
        EXPECT_EQ(bytes.mid(c.offset, c.bytes.size()).toHex(), c.bytes.toHex()) << c.what;
        // Nothing else of the record moved.
        QByteArray rest = bytes;
        rest.replace(c.offset, c.bytes.size(), QByteArray(c.bytes.size(), '\0'));
        EXPECT_EQ(rest, QByteArray(kRecipeRecordSize, '\0')) << c.what;
    }
}

TEST(RecipeRecord, BytesRoundTripAndOnlyWholeRecordsAreRead)
{
    const RecipeRecord r = neutralRecipeRecord();
    const QByteArray bytes = recipeRecordBytes(r);
    // The neutral run groups: kind 0, 60 minutes, automatic, 10 tenths.
    EXPECT_EQ(bytes.mid(1692, 32).toHex(), (le(0, 4) + le(60, 4) + le(1, 4) + le(10, 4)).repeated(2).toHex());
    EXPECT_EQ(bytes.mid(1724, 2), le(28, 2));
    EXPECT_EQ(bytes.mid(44856, 1), le(6, 1));

    RecipeRecord back = emptyRecipeRecord();
    ASSERT_TRUE(recipeRecordFromBytes(bytes, back));
    EXPECT_EQ(recipeRecordBytes(back), bytes);
    EXPECT_FALSE(recipeRecordFromBytes(bytes.left(kRecipeRecordSize - 1), back));
    EXPECT_FALSE(recipeRecordFromBytes(bytes + 'x', back));
}

TEST(RecipeRecord, NameIsCutToTheFieldWithItsTerminator)
{
    RecipeRecord r = emptyRecipeRecord();
    r.setName(QByteArray(60, 'x'));
    EXPECT_EQ(r.nameText(), QByteArray(43, 'x'));
    EXPECT_EQ(r.name[43], '\0');
    // A stored name without a terminator is still read within the field.
    std::memset(r.name, 'y', sizeof r.name);
    EXPECT_EQ(r.nameText(), QByteArray(43, 'y'));
}

TEST(RecipeRecord, FamilyCodeFromTheSensorTypeName)
{
    const std::pair<const char*, int> cases[] = {
        {"PDW051", 1},     {"MDW101", 2}, {"KDW202", 3}, {"TDW2-201F", 4}, {"TDW302", 5},
        {"TDW2-201FX", 5}, {"pdw051", 0}, {"", 0},       {"XYZ", 0},
    };
    for (const auto& [name, code] : cases)
        EXPECT_EQ(sensorFamilyCode(name), code) << name;
}

TEST(RecipeRecord, ArCorrectionNeedsACoefficientAndBothMassesSwitchedOn)
{
    const auto recipe = [](std::initializer_list<std::pair<int, int>> channels) {
        RecipeRecord r = emptyRecipeRecord();
        int k = 0;
        for (const auto& [mass, on] : channels) {
            r.channelMass[k] = qint16(mass);
            r.channelOn[k++] = on;
        }
        return r;
    };
    EXPECT_TRUE(SetupArCorrection(5, recipe({{28, 1}, {36, 1}, {40, 1}})));
    EXPECT_FALSE(SetupArCorrection(0, recipe({{36, 1}, {40, 1}})));
    EXPECT_FALSE(SetupArCorrection(-3, recipe({{36, 1}, {40, 1}})));
    EXPECT_FALSE(SetupArCorrection(5, recipe({{36, 1}, {40, 0}})));
    EXPECT_FALSE(SetupArCorrection(5, recipe({{36, 1}, {44, 1}})));
}

// The fields the readers take a period or a reference from are held to the
// values the program can use: a negative run period, or a reference the
// document does not know, never starts from a damaged recipe file.
TEST(RecipeRecord, IntervalsAndPressureReferencesOutsideTheirRangesAreNamed)
{
    struct Case
    {
        const char* name;
        std::function<void(RecipeRecord&)> change;
        const char* fault; // empty: usable
    } cases[] = {
        {"scan interval of 0.1 s", [](RecipeRecord& r) { r.run.scanIntervalTenths = 1; }, ""},
        {"scan interval of 1000 s", [](RecipeRecord& r) { r.run.scanIntervalTenths = 10000; }, ""},
        {"scan interval of 0 (an unset record)", [](RecipeRecord& r) { r.run.scanIntervalTenths = 0; }, ""},
        {"scan interval negative", [](RecipeRecord& r) { r.run.scanIntervalTenths = -5; },
         "Scan interval (0.1 s) -5 is outside 0..10000."},
        {"scan interval above 1000 s", [](RecipeRecord& r) { r.run.scanIntervalTenths = 10001; },
         "Scan interval (0.1 s) 10001 is outside 0..10000."},
        {"scan interval negative with Auto", [](RecipeRecord& r) { r.run.scanIntervalAuto = 1; r.run.scanIntervalTenths = -1; },
         ""},
        {"trend interval negative in a scan recipe", [](RecipeRecord& r) { r.run.trendIntervalTenths = -1; }, ""},
        {"trend interval negative", [](RecipeRecord& r) { r.mode = MeasureTrend; r.run.trendIntervalTenths = -1; },
         "Trend interval (0.1 s) -1 is outside 0..10000."},
        {"He leak interval huge", [](RecipeRecord& r) { r.mode = MeasureHeLeak; r.run.trendIntervalTenths = 0x7FFFFFFF; },
         "Trend interval (0.1 s) 2147483647 is outside 0..10000."},
        {"host pressure reference", [](RecipeRecord& r) { r.pressureReference = 4; }, ""},
        {"pressure reference 5", [](RecipeRecord& r) { r.pressureReference = 5; },
         "Pressure reference 5 is outside 0..4."},
        {"pressure reference negative", [](RecipeRecord& r) { r.pressureReference = -1; },
         "Pressure reference -1 is outside 0..4."},
        {"He leak uses the general reference", [](RecipeRecord& r) { r.mode = MeasureHeLeak; r.pressureReference = 9; },
         "Pressure reference 9 is outside 0..4."},
        {"trend reference outside Trend is not used", [](RecipeRecord& r) { r.trendPressureReference = 9; }, ""},
        {"trend reference in Trend", [](RecipeRecord& r) { r.mode = MeasureTrend; r.trendPressureReference = 9; },
         "Trend pressure reference 9 is outside 0..4."},
        {"general reference in Trend is not used", [](RecipeRecord& r) { r.mode = MeasureTrend; r.pressureReference = 9; },
         ""},
    };
    for (const Case& c : cases) {
        RecipeRecord r = neutralRecipeRecord();
        r.mode = MeasureScan;
        r.scanFirstMass = 1;
        r.scanLastMass = 50;
        r.run.scanIntervalAuto = 0;
        r.run.trendIntervalAuto = 0;
        c.change(r);
        const std::optional<RecipeRangeFault> fault = recipeRangeFault(r);
        if (*c.fault == '\0')
            EXPECT_FALSE(fault.has_value()) << c.name << ": " << recipeRangeFaultText(*fault).toStdString();
        else
            EXPECT_EQ(fault ? recipeRangeFaultText(*fault).toStdString() : std::string("usable"), c.fault) << c.name;
    }
}
