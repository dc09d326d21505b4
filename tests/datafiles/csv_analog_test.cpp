// The analog CSV file's DAC steps: which steps are written, and the mass
// number of each step by the calibration DAC table.
#include "csv_test_documents.h"

#include "datafiles/csv_lines.h"
#include "datafiles/recipe_image.h"

#include <gtest/gtest.h>

using namespace ztx;

namespace {

void setRange(DataFileDocument& doc, int first, int last)
{
    recipeSet<qint16>(doc.recipe, rcp::AnalogFirstMass, qint16(first));
    recipeSet<qint16>(doc.recipe, rcp::AnalogLastMass, qint16(last));
}

} // namespace

TEST(CsvAnalogSteps, WholeBlocksFromTheFirstToTheLastMass)
{
    struct Case
    {
        int first, last, blocks;
        int from, to; // to < from: no row
    };
    // T[m] = 20 m + 5: mass m lies in block m + 1 (steps 20 m .. 20 m + 19).
    const Case cases[] = {
        {0, 1, 10, 0, 39},      {1, 1, 10, 20, 39},
        {3, 7, 10, 60, 159},    {3, 20, 10, 60, 199}, // the last block is limited to the sensor's blocks
        {12, 20, 10, 180, 199},                       // and so is the first
        {7, 3, 10, 140, 79},                          // first after last: nothing
        {0, 400, 0, 0, -1},                           // a sensor type without blocks writes nothing
        {-1, 3, 10, 0, -1},                           // masses outside the table: nothing
        {0, 401, 10, 0, -1},
    };
    auto doc = csvdoc::analogDocument();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << ".." << c.last << " blocks " << c.blocks);
        setRange(*doc, c.first, c.last);
        doc->sensorType.number[12] = c.blocks;
        const CsvAnalogFormat::StepRange r = CsvAnalogFormat(*doc).steps();
        if (c.to < c.from) {
            EXPECT_LT(r.last, r.first);
        } else {
            EXPECT_EQ(r.first, c.from);
            EXPECT_EQ(r.last, c.to);
        }
    }
}

TEST(CsvAnalogSteps, StepsBeyondTheSweepAreNotWritten)
{
    auto doc = csvdoc::analogDocument();
    for (int m = 0; m < DataFileDocument::Masses; ++m)
        doc->calibration[size_t(m)].dac = 100 * m;
    doc->sensorType.number[12] = 1000;
    setRange(*doc, 10, 200);
    const CsvAnalogFormat::StepRange r = CsvAnalogFormat(*doc).steps();
    EXPECT_EQ(r.first, 1000);
    EXPECT_EQ(r.last, STRUCT_Data_Analog::Points - 1);
}

TEST(CsvAnalogMass, InterpolatesTheDacTable)
{
    auto doc = csvdoc::analogDocument();
    for (int m = 0; m < DataFileDocument::Masses; ++m)
        doc->calibration[size_t(m)].dac = 20 * m;
    const CsvAnalogFormat f(*doc);
    EXPECT_FLOAT_EQ(f.massOfStep(30), 1.5f); // below T[2]: from T[1] and T[2]
    EXPECT_FLOAT_EQ(f.massOfStep(10), 0.5f);
    EXPECT_FLOAT_EQ(f.massOfStep(0), 0.0f);
    EXPECT_FLOAT_EQ(f.massOfStep(40), 2.0f); // the table's own steps
    EXPECT_FLOAT_EQ(f.massOfStep(45), 2.25f);
    EXPECT_FLOAT_EQ(f.massOfStep(7990), 399.5f);
    EXPECT_FLOAT_EQ(f.massOfStep(8000), 400.0f); // above T[399]: from T[399] and T[400]
    EXPECT_FLOAT_EQ(f.massOfStep(8010), 400.5f);
}

TEST(CsvAnalogMass, FlatPartsOfTheTableAndNegativeMasses)
{
    auto doc = csvdoc::analogDocument();
    for (int m = 0; m < DataFileDocument::Masses; ++m)
        doc->calibration[size_t(m)].dac = 20 * m + 100;
    // T[1] = T[2]: every step below T[2] is mass 2.
    doc->calibration[2].dac = doc->calibration[1].dac;
    {
        const CsvAnalogFormat f(*doc);
        for (int j : {0, 50, 119})
            EXPECT_FLOAT_EQ(f.massOfStep(j), 2.0f) << j;
    }
    // Inside the table a flat part is passed over to the next rising step.
    doc->calibration[2].dac = 140;
    doc->calibration[11].dac = doc->calibration[10].dac;
    {
        const CsvAnalogFormat f(*doc);
        EXPECT_FLOAT_EQ(f.massOfStep(300), 11.0f);
        EXPECT_FLOAT_EQ(f.massOfStep(320), 11.5f);
        // Below mass 1 the line goes negative; it is written as 0.
        EXPECT_FLOAT_EQ(f.massOfStep(0), 0.0f);
        QByteArray row;
        f.appendRow(row, 0);
        EXPECT_TRUE(row.startsWith("      0 ,   0.00,")) << row.constData();
    }
    // A table falling after mass 1 whose first two steps are equal: the
    // step found first is mass 1 itself.
    {
        auto odd = csvdoc::analogDocument();
        odd->calibration[0].dac = 500;
        odd->calibration[1].dac = 500;
        odd->calibration[2].dac = 100;
        EXPECT_FLOAT_EQ(CsvAnalogFormat(*odd).massOfStep(200), 1.0f);
    }
    // T[400] = T[399]: every step above T[399] is mass 399.
    doc->calibration[400].dac = doc->calibration[399].dac;
    EXPECT_FLOAT_EQ(CsvAnalogFormat(*doc).massOfStep(9000), 399.0f);
}
