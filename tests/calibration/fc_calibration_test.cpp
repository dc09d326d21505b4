// The FC sensitivity calibration of a document against the simulated
// sensor: CM0, the factor readout, the dialog (answered in place), CD0 and
// CM2 whatever happened, and the values kept.
#include "calibration/fc_calibration.h"

#include "measure/document_fakes.h"
#include "protocol/number_codes.h"
#include "protocol/sensor_frame.h"
#include "sensorsim/scenario.h"
#include "sensorsim/simulated_sensor.h"

#include <gtest/gtest.h>

#include <memory>

using namespace ztx;

namespace {

class FcNeighbours : public RecordingNeighbours
{
public:
    std::function<int(const QByteArray&, QByteArray&)> onMulti;
    int SendCommandMulti(const QByteArray& text, QByteArray& reply, int) override
    {
        note("multi " + text.toStdString());
        return onMulti ? onMulti(text, reply) : 0;
    }
};

// Answers with `entry`, or cancels; remembers what it was offered.
class AnsweringDialog : public FcCalibrationDialog
{
public:
    std::optional<FcCalibrationEntry> entry;
    std::optional<FcCalibrationEntry> offered;
    int unit = -1;
    std::function<void()> whileOpen;
    std::optional<FcCalibrationEntry> run(const FcCalibrationEntry& proposal, int pressureUnit) override
    {
        offered = proposal;
        unit = pressureUnit;
        if (whileOpen)
            whileOpen();
        return entry;
    }
};

struct FcRig
{
    std::unique_ptr<AppState> app = std::make_unique<AppState>();
    sim::SimulatedSensor sensor{3};
    FcNeighbours fakes;
    std::unique_ptr<CPendrixZTXDoc> doc;
    std::vector<QByteArray> sent;

    explicit FcRig(const char* model = "PDW202", int unit = 2)
    {
        setUpApp(*app);
        std::snprintf(app->sensorTypes.rows[0].name, sizeof(app->sensorTypes.rows[0].name), "%s", model);
        app->PressureUnit = unit;
        const auto run = [this](const QByteArray& text) {
            sent.push_back(text);
            // As a datagram, so the script's refusals and losses apply.
            return sensor.receive(SensorCommandFrame::build(3, text), 0).datagrams.join();
        };
        fakes.onCommand = [run](const QByteArray& text) {
            const QByteArray reply = run(text);
            return SensorReplyFrame::isAck(reply.constData(), reply.size(), 3) ? 1 : 0;
        };
        fakes.onMulti = [run](const QByteArray& text, QByteArray& reply) {
            reply = run(text);
            return reply.isEmpty() ? 0 : 1;
        };
        doc = std::make_unique<CPendrixZTXDoc>(*app, fakes.all());
        doc->AttachSensor(3, 0);
    }
    void script(const char* line)
    {
        QString error;
        ASSERT_TRUE(sim::applySetting(sensor, QByteArray(line).split(' '), 0, &error)) << error.toStdString();
    }
};

} // namespace

TEST(FcCalibration, AFirstCalibrationInMbarOnAPdwHeadProposesFiveEMinusFiveAndSendsTheFactor)
{
    FcRig rig;
    rig.script("fc-factor 2.34e7");
    AnsweringDialog dialog;
    dialog.entry = FcCalibrationEntry{5e-5f, 1e-10f};
    runFcCalibration(*rig.doc, dialog);
    ASSERT_TRUE(dialog.offered);
    EXPECT_EQ(dialog.unit, 2);
    EXPECT_FLOAT_EQ(dialog.offered->pressure, 5e-5f);
    // 5e-5 / 2.34e7 / 0.01 = 2.1367e-10, shown with three digits.
    EXPECT_FLOAT_EQ(dialog.offered->ionCurrent, 2.14e-10f);
    // 5e-5 mbar over 1e-10 A is 5e5, in Pa 5e7.
    const std::vector<QByteArray> expected = {"CM0", "DP2", fcSensitivityCommand(5e7f), "CM2"};
    EXPECT_EQ(rig.sent, expected);
    EXPECT_EQ(rig.sent[2], "CD05007");
    EXPECT_NEAR(rig.sensor.state().fcFactor, 5.00e7, 1.0);
    const SensorSettings& s = rig.app->sensorSettings[3];
    EXPECT_FLOAT_EQ(s.SensFC1, 5e-5f);
    EXPECT_FLOAT_EQ(s.SensFC2, 1e-12f);
    EXPECT_EQ(s.SensFCCalibFirst, 0);
    EXPECT_FLOAT_EQ(rig.doc->SensFC1, 5e-5f);
    EXPECT_FLOAT_EQ(rig.doc->fcConversion, 5e-5f / 1e-12f);
    EXPECT_EQ(rig.fakes.countPrefix("cmd CM0 | Old power supply"), 1);
    EXPECT_EQ(rig.fakes.countPrefix("cmd CM2 | TarnovaRGA Standard"), 1);
    EXPECT_EQ(rig.fakes.countPrefix("cmd CD0"), 1);
    EXPECT_EQ(rig.fakes.count("cmd CD05007 | Setting the FC sensitivity factor"), 1);

    // The next opening offers the values kept.
    AnsweringDialog again;
    runFcCalibration(*rig.doc, again);
    ASSERT_TRUE(again.offered);
    EXPECT_FLOAT_EQ(again.offered->pressure, 5e-5f);
    EXPECT_FLOAT_EQ(again.offered->ionCurrent, 1e-10f);
}

TEST(FcCalibration, TheFcCollectorTakesTheNewFactorAtOnce)
{
    FcRig rig("MDW101", 0);
    rig.doc->collector = 1;
    AnsweringDialog dialog;
    dialog.entry = FcCalibrationEntry{5e-4f, 2e-11f};
    runFcCalibration(*rig.doc, dialog);
    ASSERT_TRUE(dialog.offered);
    EXPECT_FLOAT_EQ(dialog.offered->pressure, 5e-4f); // not a PDW head, Pa
    EXPECT_FLOAT_EQ(rig.doc->ActiveSensitivity, 5e-4f / 2e-11f);
}

TEST(FcCalibration, AFailedOrBrokenReadoutShowsNoDialogAndStillSendsCm2)
{
    for (const char* fault : {"drop 1", "factor-readout broken"}) {
        FcRig rig;
        // The readout is the second exchange; a drop hits it, not CM0.
        rig.sensor.execute("CM0", 0);
        rig.script(fault);
        rig.fakes.onCommand = [&rig](const QByteArray& text) {
            rig.sent.push_back(text);
            return 1;
        };
        AnsweringDialog dialog;
        runFcCalibration(*rig.doc, dialog);
        EXPECT_FALSE(dialog.offered) << fault;
        EXPECT_EQ(rig.fakes.count("box DP2 Failed!! | "), 1) << fault;
        ASSERT_FALSE(rig.sent.empty());
        EXPECT_EQ(rig.sent.back(), "CM2") << fault;
        EXPECT_EQ(rig.app->sensorSettings[3].SensFCCalibFirst, 1) << fault;
    }
}

TEST(FcCalibration, CancelOrARefusedFactorStoresNothingAndStillSendsCm2)
{
    for (bool refuse : {false, true}) {
        FcRig rig;
        if (refuse)
            rig.script("nak CD0*");
        AnsweringDialog dialog;
        if (refuse)
            dialog.entry = FcCalibrationEntry{5e-5f, 1e-10f};
        runFcCalibration(*rig.doc, dialog);
        EXPECT_EQ(rig.sent.back(), "CM2") << refuse;
        EXPECT_EQ(rig.sent.size(), refuse ? 4u : 3u);
        EXPECT_FLOAT_EQ(rig.app->sensorSettings[3].SensFC1, 1e-2f) << refuse;
        EXPECT_EQ(rig.app->sensorSettings[3].SensFCCalibFirst, 1) << refuse;
        EXPECT_FLOAT_EQ(rig.doc->SensFC1, 1e-2f) << refuse;
    }
}

TEST(FcCalibration, TheDocumentGoingWhileTheDialogIsOpenEndsTheExchange)
{
    FcRig rig;
    AnsweringDialog dialog;
    dialog.entry = FcCalibrationEntry{5e-5f, 1e-10f};
    dialog.whileOpen = [&] { rig.doc.reset(); };
    CPendrixZTXDoc* doc = rig.doc.get();
    runFcCalibration(*doc, dialog);
    const std::vector<QByteArray> expected = {"CM0", "DP2"};
    EXPECT_EQ(rig.sent, expected);
}

TEST(FcCalibrationCheck, TheRatioAndTheFactorMustPrintBelowTenToTheTen)
{
    struct Case
    {
        float pressure, current;
        int unit;
        FcEntryCheck expected;
    };
    const Case cases[] = {
        {1e-5f, 1e-5f, 0, FcEntryCheck::Ok},                // equal: 1.00000e+000
        {9.99999e-5f, 1e-14f, 0, FcEntryCheck::Ok},         // 9.99999e+009
        {1e-4f, 1e-14f, 0, FcEntryCheck::Abnormal},         // 1.00000e+010
        {9.999999e-5f, 1e-14f, 0, FcEntryCheck::Abnormal},  // rounds up in printing
        {1e-6f, 1e-5f, 0, FcEntryCheck::Abnormal},          // current above the pressure
        {-1.0f, 1e-10f, 0, FcEntryCheck::Abnormal},         // a negative pressure
        {1e-3f, 1e-12f, 1, FcEntryCheck::Abnormal},         // 1e9 in Torr is 1.3e11 Pa
        {1e-3f, 1e-12f, 0, FcEntryCheck::Ok},
        {1e-3f, 1e-15f, 0, FcEntryCheck::CurrentOutOfRange},
        {1e-3f, 2e-5f, 0, FcEntryCheck::CurrentOutOfRange},
    };
    for (const Case& c : cases)
        EXPECT_EQ(checkFcEntry(c.pressure, c.current, c.unit), c.expected) << c.pressure << " " << c.current;
}
