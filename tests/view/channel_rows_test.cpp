#include "view/channel_rows.h"

#include "measure/pendrix_doc.h"
#include "settings/app_state.h"

#include <gtest/gtest.h>

using namespace ztx;

TEST(ChannelRows, ValueTextsWithThreeExponentDigits)
{
    AppState app;
    CPendrixZTXDoc doc(app);
    std::array<float, kScanBufferSize> buffer{};
    buffer[28] = 1.23e-5f;
    buffer[kScanBufferAnalog1] = 4.5e-3f;
    CZTXData rec;
    rec.hostTotalPressure = 2.0e-2f;
    rec.calcValues.assign(100, 0.0f);
    rec.calcValues[3] = 7.0e1f;
    doc.Recipe.calcChannels[3].defined = 1;
    doc.TrendInScan.value[301] = 2;
    doc.TrendInScan.on[301] = 1;
    ChannelValueSource src{&buffer, &rec, false, 9.0e-1f};
    EXPECT_EQ(channelRowValue(doc, 28, src), QStringLiteral("1.23e-005"));
    EXPECT_EQ(channelRowValue(doc, 301, src), QStringLiteral("4.50e-003"));
    EXPECT_EQ(channelRowValue(doc, 304, src), QStringLiteral("2.00e-002"));
    EXPECT_EQ(channelRowValue(doc, 313, src), QStringLiteral("7.00e+001"));
    EXPECT_EQ(channelRowValue(doc, 314, src), QString()) << "an undefined channel";
    // No record: empty, but for the host's chamber pressure in Remote mode.
    src.record = nullptr;
    EXPECT_EQ(channelRowValue(doc, 28, src), QString());
    EXPECT_EQ(channelRowValue(doc, 304, src), QString());
    src.remote = true;
    EXPECT_EQ(channelRowValue(doc, 304, src), QStringLiteral("9.00e-001"));
}
