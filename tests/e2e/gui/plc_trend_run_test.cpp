// A Trend run of a sensor tied to a plant lot, against the simulator process
// and the PLC link on the fake companion library in the direct regime: the
// mode word and the value words as the PLC reads them from the library's
// word area.
#include "workstation.h"

#include "interfaces/plc_codings.h"

#include <QLibrary>
#include <gtest/gtest.h>

using namespace ztx;

namespace {

// The words of the sensor in the PLC: its image base, the value words of the
// 20 channels 20 words on, and its mode word.
constexpr int kBase = 1000;
constexpr int kModeWord = 1130;
// The sensor's lot ID is a text of the PLC, so its runs are tied to the lots.
const QByteArray kPlcInterfaceIni = "[AddressSensor1]\r\nBaseAddress=1000\r\nModeAddress=1130\r\n"
                                    "TotalPressAddress=1110\r\nSPAlarmAddress=1200\r\n"
                                    "[Lot_Glass_ID]\r\nLotIDStrAddress1=1300\r\n";

// The fake library's word area, through the file the link loaded.
class PlcWords
{
public:
    PlcWords() : lib_(QStringLiteral(ZTX_FAKEPLC_DIR "/libTovash64.so"))
    {
        EXPECT_TRUE(lib_.load()) << lib_.errorString().toStdString();
        peek_ = reinterpret_cast<int (*)(int)>(lib_.resolve("fakeplc_peek"));
    }
    int operator[](int address) const { return peek_ ? peek_(address) : -1; }

private:
    QLibrary lib_;
    int (*peek_)(int) = nullptr;
};

TEST(PlcTrendRun, TheModeAndValueWordsFollowTheRunAndAreClearedAtItsStop)
{
    e2e::Workstation::Options o;
    o.recipe = e2e::recipeFor(MeasureTrend);
    o.recipe.run.trendIntervalTenths = 2;
    o.simulatorScript = {"noise 0", "current 4 2.5e-10", "current 28 1.5e-9", "current 44 3e-11"};
    // A late reply on a loaded machine (or under the sanitizers) is waited
    // for, never taken for a lost sensor that would end the run early.
    o.replyTimeoutMs = 1000;
    o.plcInterfaceIni = kPlcInterfaceIni;
    e2e::Workstation w(o);
    QString error;
    ASSERT_TRUE(w.start(&error)) << error.toStdString();
    const PlcWords words;
    CPendrixZTXDoc& doc = *w.doc();
    // The plant has put the sensor into Remote mode; the start ties the run
    // to the plant's lots: it counts as a PLC run.
    doc.RemoteMode = 1;

    ASSERT_TRUE(w.startRun()) << w.boxTexts().join(" / ").toStdString();
    ASSERT_TRUE(doc.IsPlcLinkedRun());
    EXPECT_EQ(words[kModeWord], 1);
    ASSERT_TRUE(w.pumpUntil([&] { return doc.RecordCount() >= 5; }, 15000)) << doc.RecordCount();
    // The record just processed wrote its channels' words; nothing runs
    // between the pump and the reading here.
    const CZTXData& last = doc.records[size_t(doc.RecordCount() - 1)];
    for (int i = 0; i < 3; ++i) {
        ASSERT_GT(last.values.size(), size_t(i));
        EXPECT_EQ(words[kBase + 20 + i], EncodePlcFloat(last.values[size_t(i)])) << "channel " << i + 1;
        EXPECT_NE(words[kBase + 20 + i], 0) << "channel " << i + 1;
    }
    EXPECT_EQ(words[kBase + 20 + 3], 0); // channel 4 is off
    EXPECT_EQ(words[kBase + 1], 28);     // the masses went out with the first record

    ASSERT_TRUE(w.stopRun());
    EXPECT_TRUE(w.pumpUntil([&] { return words[kModeWord] == 0 && words[kBase + 21] == 0; }, 5000));
    EXPECT_EQ(words[kModeWord], 0);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(words[kBase + 20 + i], 0) << "channel " << i + 1;
    EXPECT_TRUE(w.boxTexts().isEmpty()) << w.boxTexts().join(" / ").toStdString();
}

} // namespace
