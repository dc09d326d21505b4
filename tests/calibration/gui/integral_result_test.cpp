// The integral result of a Trend file's range: what its dialog shows, that
// OK writes nothing and "Save" writes "<data file>_IR.TXT", and the box of a
// file that cannot be written.
#include "calibration/gui/dlg_integral_result.h"
#include "common/temp_home.h"
#include "measure/document_fakes.h"
#include "platform/gui/message_service.h"

#include <QFile>
#include <QLabel>
#include <gtest/gtest.h>

#include <memory>

using namespace ztx;

namespace {

class IntegralResultTest : public ::testing::Test
{
protected:
    IntegralResultTest() : boxOverride(boxes)
    {
        setUpApp(app);
        doc = std::make_unique<CPendrixZTXDoc>(app, fakes.all());
        doc->measureMode = MeasureTrend;
        doc->Recipe.trendUnitY = 0;
        doc->measured[1] = doc->measured[3] = 1;
        doc->measuredCount = 2;
        doc->trendSwitches.tp = 1;
        doc->PathName = home.file("run.ztt");
        for (int i = 0; i < 2; ++i) {
            EXPECT_TRUE(doc->AllocRecord(i, 3));
            doc->records[size_t(i)].time = 1700000000 + 3600 * i; // 22:13:20 UTC
        }
        doc->recordCount = 2;
    }

    TempHome home;
    RecordingMessageService boxes;
    MessageServiceOverride boxOverride;
    ztx::AppState app;
    RecordingNeighbours fakes;
    std::unique_ptr<CPendrixZTXDoc> doc;
};

TEST_F(IntegralResultTest, TheDialogShowsEachRowAndOnlySaveWritesTheFile)
{
    const std::vector<double> values{1.5e-9, 2.5e-10, 3e-4};
    QString shownCh1, shownCh2, shownCh3, shownTp, shownAn1, start;
    for (const int answer : {int(QDialog::Accepted), CDlgIntegralResult::kSaved}) {
        ShowIntegralResult(*doc, nullptr, 0, 1, values, [&](QDialog& dialog) {
            auto& d = static_cast<CDlgIntegralResult&>(dialog);
            shownCh1 = d.text(1573)->text();
            shownCh2 = d.text(1574)->text();
            shownCh3 = d.text(1575)->text();
            shownTp = d.text(1583)->text();
            shownAn1 = d.text(1584)->text();
            start = d.text(1558)->text();
            return answer;
        });
        EXPECT_EQ(QFile::exists(home.file("run.ztt_IR.TXT")), answer == CDlgIntegralResult::kSaved);
    }
    EXPECT_EQ(shownCh1, " 1.50e-009 (A*s)");
    EXPECT_EQ(shownCh2, "---------- (A*s)");
    EXPECT_EQ(shownCh3, " 2.50e-010 (A*s)");
    EXPECT_EQ(shownTp, " 3.00e-004 (Pa*s)");
    EXPECT_EQ(shownAn1, "---------- (Pa*s)");
    EXPECT_EQ(start.size(), 8);
    QFile f(home.file("run.ztt_IR.TXT"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    EXPECT_TRUE(text.startsWith(home.file("run.ztt").toLocal8Bit() + "\r\nStart time  :  ")) << text.toStdString();
    EXPECT_TRUE(text.contains("\r\nIntegral value CH1  :   1.50e-009 (A*s)\r\nIntegral value CH2  :  ---------- (A*s)\r\n"));
    EXPECT_TRUE(text.endsWith("Integral value CH20  :  ---------- (A*s)\r\n"));
    EXPECT_TRUE(boxes.calls().empty());
}

TEST_F(IntegralResultTest, AFileThatCannotBeWrittenIsNamedInABox)
{
    doc->PathName = home.file("no-such-folder/run.ztt");
    doc->pressureUnit = 1;
    QString tp;
    ShowIntegralResult(*doc, nullptr, 0, 1, {}, [&](QDialog& dialog) {
        tp = static_cast<CDlgIntegralResult&>(dialog).text(1583)->text();
        return CDlgIntegralResult::kSaved;
    });
    EXPECT_EQ(tp, "---------- (Torr*s)");
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_TRUE(boxes.calls()[0].text.startsWith(home.file("no-such-folder/run.ztt_IR.TXT") + " could not be written."));
}

} // namespace
