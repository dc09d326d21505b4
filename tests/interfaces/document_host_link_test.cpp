// The sensor document feeding the real host link's table: what a host reads
// after the document's own steps (recipe download, trend frames, error status).
#include "measure/document_file_rig.h"

#include "interfaces/host_replies.h"
#include "interfaces/remote_com.h"
#include "platform/number_text.h"

using namespace ztx;

namespace {

class DocumentHostLinkTest : public DocumentFileRig
{
protected:
    DocumentHostLinkTest()
    {
        app->HostCOMFlag = 1;
        DocumentNeighbours n = doc->neighbours();
        n.host = &link;
        doc->setNeighbours(n);
    }
    QByteArray reply() { return OnHostRequest("DA03E8", link.table(), false); }

    CRemoteCom link;
};

} // namespace

TEST_F(DocumentHostLinkTest, TrendFramesMakeTheSensorMeasuringWithTheNewestValues)
{
    useRecipe(trendRecipe({28, 44}));
    link.SetSensorUnit(3, 1);
    link.SetSensorMasses(3, std::array<int, 20>{28, 44});
    EXPECT_TRUE(reply().startsWith("da3NON"));
    doc->Measuring = 1;
    feedTrend({1.5e-9, 3.2e-11});
    feedTrend({1.25e-9, 3.5e-11});
    const QByteArray r = reply();
    EXPECT_TRUE(r.startsWith("da3P,028,")) << r.toStdString();
    const CZTXData& newest = doc->records[doc->RecordCount() - 1];
    EXPECT_TRUE(r.contains(formatTextC(",028,%5.2E,0000,044,%5.2E,0000,000,", double(newest.values[0]),
                                       double(newest.values[1]))))
        << r.toStdString();

    // A new recipe clears the row; the unit stays.
    useRecipe(trendRecipe({28}));
    EXPECT_TRUE(reply().startsWith("da3NON"));
    EXPECT_EQ(link.table().row(3).mass[0], 0);
    EXPECT_EQ(link.table().row(3).unitCode, 1);
}

TEST_F(DocumentHostLinkTest, AClearErrorStatusEndsTheErrorOutsideARunningTrend)
{
    useRecipe(trendRecipe({28}));
    link.SetSensorState(3, 2);
    doc->Measuring = 1;
    doc->ReadErrorStatus(0);
    EXPECT_TRUE(reply().startsWith("da3ERR"));
    doc->ReadErrorStatus(4);
    EXPECT_TRUE(reply().startsWith("da3ERR"));
    doc->Measuring = 0;
    doc->ReadErrorStatus(0);
    EXPECT_TRUE(reply().startsWith("da3NON"));
}
