// The send of the mass-number calibration against the in-process
// simulator: the "MA" blocks by the sensor's maximum mass, the table taking
// each accepted block, and the sweep range only after all were accepted.
#ifdef ZTX_HAVE_SENSORSIM

#include "connect_support.h"

#include "datafiles/calibration_table.h"
#include "protocol/sensor_commands.h"

using namespace connecttest;

namespace {

class CalibrationSendTest : public ConnectFixture
{
protected:
    CPendrixZTXDoc* connect(const std::function<void(ztx::sim::SimulatedSensor&)>& change = {})
    {
        configureSensor(3, 0);
        startSimulator({3});
        if (change)
            onSensor(3, change);
        EXPECT_EQ(connections_->ConnectSensor(3), 1);
        CPendrixZTXDoc* doc = connections_->document(3);
        before_ = received(3).size();
        doc->Recipe.analogFirstMass = 1;
        doc->Recipe.analogLastMass = 100;
        return doc;
    }

    std::vector<QByteArray> tableBlocks() const
    {
        std::vector<QByteArray> out;
        const std::vector<QByteArray> all = received(3);
        for (size_t i = before_; i < all.size(); ++i)
            if (all[i].startsWith("MA") || all[i].startsWith("FM"))
                out.push_back(all[i]);
        return out;
    }
    size_t before_ = 0;
};

TEST_F(CalibrationSendTest, BlocksByTheMaximumMassThenTheSweepRange)
{
    CPendrixZTXDoc* doc = connect();
    ASSERT_NE(doc, nullptr);
    qint32& count = doc->calibrationSetCount;
    ztx::addCalibrationPoint(doc->calibration, count, 4, 70);
    ztx::addCalibrationPoint(doc->calibration, count, 28, 555);
    ztx::addCalibrationPoint(doc->calibration, count, 44, 875);
    EXPECT_TRUE(doc->OnSendCalibrationData());

    const ztx::DacValues b = ztx::BuildDacTable(doc->calibration, count);
    const std::vector<QByteArray> sent = tableBlocks();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].size(), 2 + 60 * 11);
    EXPECT_TRUE(sent[0].startsWith("MAMN001DA" + QByteArray::number(b[1]).rightJustified(4, '0')));
    EXPECT_TRUE(sent[1].startsWith("MAMN061"));
    EXPECT_TRUE(sent[1].endsWith("MN100DA" + QByteArray::number(b[100]).rightJustified(4, '0')));
    EXPECT_EQ(sent[2], ztx::command::massRange(std::min(b[1] / 20 + 1, 100), std::min(b[100] / 20 + 1, 100)));
    for (int m = 1; m <= 100; ++m)
        EXPECT_EQ(doc->calibration[size_t(m)].dac, b[size_t(m)]) << m;
    EXPECT_EQ(doc->SweepStart, std::min(b[1] / 20 + 1, 100));
    // The simulator's table is the one sent.
    onSensor(3, [&](ztx::sim::SimulatedSensor& s) { EXPECT_EQ(s.state().dac[44], b[44]); });
    EXPECT_TRUE(services_.windows[0]->boxes.empty());
}

TEST_F(CalibrationSendTest, ARefusedBlockKeepsItsValuesAndSendsNoSweepRange)
{
    CPendrixZTXDoc* doc = connect([](ztx::sim::SimulatedSensor& s) { s.faults().nakCommands << "MAMN061*"; });
    ASSERT_NE(doc, nullptr);
    const qint32 old61 = doc->calibration[61].dac;
    EXPECT_FALSE(doc->OnSendCalibrationData());

    const std::vector<QByteArray> sent = tableBlocks();
    ASSERT_EQ(sent.size(), 2u); // both blocks, no "FM...LM..."
    EXPECT_TRUE(sent[1].startsWith("MAMN061"));
    // No points: the nominal table went out for block 1.
    EXPECT_EQ(doc->calibration[1].dac, 6);
    EXPECT_EQ(doc->calibration[2].dac, 20);
    EXPECT_EQ(doc->calibration[61].dac, old61);
    ASSERT_EQ(services_.windows[0]->boxes.size(), 1u);
    EXPECT_EQ(services_.windows[0]->boxes[0].first,
              "Sensor3\nThe communication error occurred \nby the mass number calibration.");
}

} // namespace

#endif
