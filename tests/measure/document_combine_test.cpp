// Data files opened as one joined document: the records in list order on one
// time axis, the lot and date lists, the title and no save path; a file that
// cannot be joined opens nothing.
#include "document_file_rig.h"

#include <cstring>

using namespace ztx;

namespace {

class DocumentCombineTest : public DocumentFileRig
{
protected:
    // Writes a trend file of `count` records a second apart from `start`,
    // elapsed from 0, of lot `lot`, with the channels of `masses`.
    QString trendFile(const QString& name, qint64 start, int count, const char* lot, std::vector<int> masses)
    {
        doc = newDocument();
        doc->AttachSensor(3, 0);
        useRecipe(trendRecipe(masses));
        feedTrend(std::vector<double>(masses.size(), 1e-9));
        const CZTXData model = doc->records[0];
        doc->records.assign(size_t(count), model);
        for (int i = 0; i < count; ++i) {
            CZTXData& r = doc->records[size_t(i)];
            r.time = start + i;
            r.elapsed.fill(double(i));
            r.values[0] = float(i);
            r.lotId.fill(0);
            std::memcpy(r.lotId.data(), lot, std::strlen(lot));
        }
        doc->recordCount = count;
        const QString path = dataFile(name);
        EXPECT_TRUE(doc->OnSaveDocument(path));
        return path;
    }
};

} // namespace

TEST_F(DocumentCombineTest, TwoTrendFilesBecomeOneDocumentInListOrder)
{
    const QString a = trendFile(QStringLiteral("a.ztt"), kStart, 1000, "L1", {28, 32});
    const QString b = trendFile(QStringLiteral("b.ztt"), kStart + 3600, 1000, "L2", {28, 32});
    mainFrame.journal.clear();
    std::unique_ptr<CPendrixZTXDoc> joined = newDocument();
    ASSERT_TRUE(joined->OnOpenCombinedDocument({a, b}));
    EXPECT_EQ(mainFrame.journal, (std::vector<std::string>{"show Reading", "close"}));
    // The view draws the joined records as it draws an opened file.
    EXPECT_EQ(joined->DisplayReady, 1);
    ASSERT_EQ(joined->RecordCount(), 2000u);
    EXPECT_EQ(joined->records[999].values[0], 999.0f);
    EXPECT_EQ(joined->records[1000].values[0], 0.0f);
    EXPECT_EQ(joined->records[1000].time, kStart + 3600);
    EXPECT_DOUBLE_EQ(joined->records[999].elapsed[ZtxFileMain], 999.0);
    EXPECT_DOUBLE_EQ(joined->records[1000].elapsed[ZtxFileMain], 3600.0);
    EXPECT_DOUBLE_EQ(joined->records[1999].elapsed[ZtxFileMain], 3600.0 + 999.0);
    ASSERT_EQ(joined->LotList.size(), 2u);
    EXPECT_STREQ(joined->LotList[0].text.data(), "L1");
    EXPECT_EQ(joined->LotList[0].first, 0);
    EXPECT_EQ(joined->LotList[0].last, 999);
    EXPECT_STREQ(joined->LotList[1].text.data(), "L2");
    EXPECT_EQ(joined->LotList[1].first, 1000);
    EXPECT_EQ(joined->LotList[1].last, 1999);
    EXPECT_FALSE(joined->DateList.empty());
    EXPECT_EQ(joined->SpanListsBuilt, 1);
    EXPECT_EQ(joined->Title, QStringLiteral("Sensor 3  ") + a);
    EXPECT_TRUE(joined->PathName.isEmpty());
    EXPECT_EQ(joined->Modified, 0);
    EXPECT_TRUE(joined->fromFile);
}

TEST_F(DocumentCombineTest, AFileThatCannotBeJoinedOrReadOpensNothing)
{
    const QString a = trendFile(QStringLiteral("a.ztt"), kStart, 20, "L1", {28, 32});
    const QString other = trendFile(QStringLiteral("c.ztt"), kStart + 100, 20, "L1", {28, 32, 44});
    const QString notData = dataFile(QStringLiteral("x.ztt"));
    home.write(QStringLiteral("data/x.ztt"), "plain text");
    const QString empty = dataFile(QStringLiteral("e.ztt"));
    home.write(QStringLiteral("data/e.ztt"), "");
    struct Case
    {
        QStringList files;
        std::string box;
    };
    const Case cases[] = {
        {{a, other},
         "box " + other.toStdString() + " cannot be combined with " + a.toStdString() + ". |  | 8240"},
        {{a, notData}, "box Unexpected file format. |  | 8240"},
        {{a, empty}, "box " + empty.toStdString() + " is not a data file of Vorna ZTX. | File type error | 8240"},
        {{a, a}, "box " + a.toStdString() + " begins before the end of " + a.toStdString() + ". |  | 8240"},
    };
    for (const Case& c : cases) {
        mainFrame.journal.clear();
        std::unique_ptr<CPendrixZTXDoc> joined = newDocument();
        EXPECT_FALSE(joined->OnOpenCombinedDocument(c.files));
        ASSERT_EQ(mainFrame.journal.size(), 3u) << c.box;
        EXPECT_EQ(mainFrame.journal[1], c.box);
        EXPECT_EQ(mainFrame.journal[2], "close");
    }
}
