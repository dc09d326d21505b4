#include "datafiles/calibration_file.h"
#include "datafiles/calibration_table.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace ztx;

namespace {

CalibrationPoints evenPoints(int step)
{
    CalibrationPoints p{};
    for (int m = 0; m < DataFileDocument::Masses; ++m)
        p[size_t(m)].dac = step * m;
    return p;
}

} // namespace

TEST(CalibrationTable, BuiltTablesFollowThePoints)
{
    CalibrationPoints none{};
    const DacValues b0 = BuildDacTable(none, 0);
    EXPECT_EQ(b0[1], 6);
    EXPECT_EQ(b0[2], 20);
    EXPECT_EQ(b0[3], 41);
    EXPECT_EQ(b0[50], 1004);
    EXPECT_EQ(b0[400], 8172);

    CalibrationPoints one{};
    qint32 count = 0;
    ASSERT_TRUE(addCalibrationPoint(one, count, 28, 560));
    const DacValues b1 = BuildDacTable(one, count);
    EXPECT_EQ(b1[1], 6);
    EXPECT_EQ(b1[27], 520);
    EXPECT_EQ(b1[28], 540);
    EXPECT_EQ(b1[29], 581);
    EXPECT_EQ(b1[400], 8191);

    // Three points: the first pair's line below, each pair between, the
    // last pair's line extended above; falling points are followed within
    // the clamp.
    CalibrationPoints three{};
    count = 0;
    addCalibrationPoint(three, count, 10, 200);
    addCalibrationPoint(three, count, 20, 400);
    addCalibrationPoint(three, count, 30, 500);
    const DacValues b3 = BuildDacTable(three, count);
    EXPECT_EQ(b3[1], 20);
    EXPECT_EQ(b3[15], 300);
    EXPECT_EQ(b3[25], 450);
    EXPECT_EQ(b3[40], 600);
    CalibrationPoints falling{};
    count = 0;
    addCalibrationPoint(falling, count, 10, 8000);
    addCalibrationPoint(falling, count, 20, 100);
    const DacValues bf = BuildDacTable(falling, count);
    for (int m = 1; m <= 400; ++m) {
        EXPECT_GE(bf[size_t(m)], 6) << m;
        EXPECT_LE(bf[size_t(m)], 8191) << m;
    }
}

TEST(CalibrationTable, MassesFromTheDacTableAndTheProposal)
{
    const DacValues even = dacTableOf(evenPoints(20));
    EXPECT_FLOAT_EQ(dacToMass(100, even), 5.0f);
    EXPECT_FLOAT_EQ(dacToMass(105, even), 5.25f);
    DacValues flat = even;
    flat[1] = flat[2] = 40;
    EXPECT_FLOAT_EQ(dacToMass(10, flat), 2.0f);
    flat = even;
    flat[399] = flat[400] = 7980;
    EXPECT_FLOAT_EQ(dacToMass(8000, flat), 399.0f);

    struct Case
    {
        float mass;
        int maximum;
        int proposed;
    };
    const Case cases[] = {{12.5f, 100, 13}, {12.49f, 100, 12}, {150.2f, 100, 100}, {0.2f, 100, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(proposedMass(c.mass, c.maximum), c.proposed) << c.mass;
}

TEST(CalibrationTable, PointOperationsKeepTheCount)
{
    CalibrationPoints p{};
    qint32 count = 0;
    EXPECT_TRUE(addCalibrationPoint(p, count, 18, 350));
    EXPECT_FALSE(addCalibrationPoint(p, count, 18, 360));
    EXPECT_FALSE(addCalibrationPoint(p, count, 401, 360));
    EXPECT_TRUE(addCalibrationPoint(p, count, 28, 350));
    EXPECT_EQ(count, 2);
    EXPECT_EQ(massOfPointDac(p, 350), 18);
    EXPECT_TRUE(replaceCalibrationPoint(p, 18, 355));
    EXPECT_EQ(count, 2);
    EXPECT_EQ(massOfPointDac(p, 350), 28);
    EXPECT_TRUE(deleteCalibrationPoint(p, count, 28));
    EXPECT_FALSE(deleteCalibrationPoint(p, count, 28));
    EXPECT_EQ(count, 1);
    EXPECT_EQ(p[28].pointDac, -1);
    clearCalibrationPoints(p, count);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(countCalibrationPoints(p), 0);
}

TEST(CalibrationFile, SavedFileHasTheExactLayout)
{
    CalibrationPoints p = evenPoints(20);
    qint32 count = 0;
    addCalibrationPoint(p, count, 1, 0x01020304);
    p[400].dac = -2;
    const QByteArray f = encodeCalibrationFile(p);
    ASSERT_EQ(f.size(), 3617);
    EXPECT_EQ(QByteArray(f.constData(), 17), QByteArray("MIROK ZTX3 CAL 4\0", 17));
    EXPECT_EQ(f.mid(17, 9), QByteArray("\x01\x04\x03\x02\x01\x14\x00\x00\x00", 9));
    EXPECT_EQ(f.mid(17 + 9, 9), QByteArray("\x00\xff\xff\xff\xff\x28\x00\x00\x00", 9));
    EXPECT_EQ(f.right(4), QByteArray("\xfe\xff\xff\xff", 4));

    CalibrationPoints back{};
    qint32 backCount = 0;
    EXPECT_EQ(decodeCalibrationFile(f, back, backCount), CalibrationFileKind::Current);
    EXPECT_EQ(backCount, 1);
    EXPECT_EQ(encodeCalibrationFile(back), f);
}

TEST(CalibrationFile, OldFilesContinueAbove300AndAreCountedOver400)
{
    CalibrationPoints source = evenPoints(20);
    qint32 count = 0;
    addCalibrationPoint(source, count, 44, 880);
    source[300].dac = 7000;
    QByteArray old = encodeCalibrationFile(source).left(kOldCalibrationFileBytes);
    old.replace(0, 16, "MIROK ZTX3 CALIB");

    CalibrationPoints p = evenPoints(10);
    qint32 n = 0;
    addCalibrationPoint(p, n, 400, 8000); // mass 400 stays and counts
    addCalibrationPoint(p, n, 350, 7000);
    EXPECT_EQ(decodeCalibrationFile(old, p, n), CalibrationFileKind::Old);
    EXPECT_EQ(p[301].dac, 7020);
    EXPECT_EQ(p[350].dac, 8000);
    EXPECT_EQ(p[399].dac, 8191);
    EXPECT_EQ(p[350].set, 0);
    EXPECT_EQ(p[400].pointDac, 8000);
    EXPECT_EQ(p[400].dac, 4000);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(encodeCalibrationFile(p).size(), 3617);
}

TEST(CalibrationFile, OtherBytesAreNotCalibrationData)
{
    const QByteArray good = encodeCalibrationFile(evenPoints(20));
    QByteArray noNul = good;
    noNul[16] = ' ';
    QByteArray oldLong = good;
    oldLong.replace(0, 16, "MIROK ZTX3 CALIB");
    const QByteArray cases[] = {good.left(3616), good + QByteArray(1, '\0'), noNul, oldLong, QByteArray(),
                                good.left(10)};
    for (const QByteArray& c : cases) {
        CalibrationPoints p = evenPoints(7);
        qint32 n = 5;
        EXPECT_EQ(decodeCalibrationFile(c, p, n), CalibrationFileKind::NotCalibrationData) << c.size();
        EXPECT_EQ(n, 5);
        EXPECT_EQ(p[100].dac, 700);
    }
}
