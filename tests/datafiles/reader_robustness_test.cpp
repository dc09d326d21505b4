// Files that the program writes, damaged: cut, flipped and patched. The
// reader must answer each with a status; under the sanitizers this also
// shows that it never reads outside the bytes. The same files seed the
// fuzz target of the reader (ZTX_WRITE_CORPUS=<folder> writes them there).
#include "datafile_fixtures.h"
#include "legacy_writer.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <gtest/gtest.h>

#include <vector>

using namespace ztx;

namespace {

struct Seed
{
    QString name;
    QByteArray bytes;
};

std::vector<Seed> seedFiles()
{
    std::vector<Seed> seeds;
    auto scan = fixtures::scanDocument(3, 1, 12);
    seeds.push_back({"scan_v26_counted", fixtures::store(*scan)});
    auto trend = fixtures::trendDocument(3, 3);
    seeds.push_back({"trend_v26_counted", fixtures::store(*trend)});
    DataFileContext multi;
    multi.multiAlarm = true;
    auto trendMulti = fixtures::trendDocument(2, 2);
    seeds.push_back({"trend_v26_multialarm", fixtures::store(*trendMulti, multi)});
    auto analogExtended = fixtures::analogDocument(3, true, 4);
    analogExtended->analogWholeFileMark = true;
    seeds.push_back({"analog_v26_extended", fixtures::store(*analogExtended)});
    auto analog300 = fixtures::analogDocument(2, false);
    analog300->analogWholeFileMark = true;
    seeds.push_back({"analog_v26_300mass", fixtures::store(*analog300)});
    DataFileDocument calibration;
    calibration.measureMode = 4;
    recipeSet<quint8>(calibration.recipe, rcp::Mode, 4);
    seeds.push_back({"calibration_v26", fixtures::store(calibration)});
    for (int v : {0, 3, 9, 10, 12, 16, 17, 21, 22}) {
        for (bool stream : {false, true}) {
            LegacyOptions o;
            o.version = v;
            o.stream = stream;
            const QString form = stream ? "stream" : "counted";
            seeds.push_back({QString("scan_v%1_%2").arg(v).arg(form), legacyDataFile(*scan, o)});
            seeds.push_back({QString("trend_v%1_%2").arg(v).arg(form), legacyDataFile(*trend, o)});
        }
    }
    LegacyOptions variant;
    variant.version = 18;
    variant.variantSignature = true;
    seeds.push_back({"scan_variant", legacyDataFile(*scan, variant)});
    return seeds;
}

} // namespace

TEST(DataFileReader, EverySeedOpens)
{
    const QString out = qEnvironmentVariable("ZTX_WRITE_CORPUS");
    for (const Seed& seed : seedFiles()) {
        DataFileContext ctx;
        ctx.multiAlarm = seed.name.contains("multialarm");
        auto loaded = fixtures::load(seed.bytes, ctx);
        EXPECT_TRUE(loaded.result.opened()) << seed.name.toStdString();
        if (!out.isEmpty()) {
            QDir().mkpath(out);
            QFile f(QDir(out).filePath(seed.name));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(seed.bytes);
        }
    }
}

TEST(DataFileReader, DamagedFilesGetAStatusNeverACrash)
{
    QRandomGenerator rng(20240131);
    const std::vector<Seed> seeds = seedFiles();
    DataFileContext ctx;
    ctx.maxSweeps = 16;
    int opened = 0, refused = 0;
    for (const Seed& seed : seeds) {
        const QByteArray& good = seed.bytes;
        for (int round = 0; round < 60; ++round) {
            QByteArray bad = good;
            switch (round % 4) {
            case 0: // cut anywhere
                bad.truncate(qsizetype(rng.bounded(quint32(good.size()))));
                break;
            case 1: // flip some bytes
                for (int i = 0; i < 8; ++i)
                    bad[qsizetype(rng.bounded(quint32(good.size())))] = char(rng.bounded(256));
                break;
            case 2: { // a huge or negative number somewhere
                const qsizetype at = qsizetype(rng.bounded(quint32(good.size() - 4)));
                const qint32 v = round % 8 == 2 ? 0x7FFFFFFF : qint32(0x80000000u + rng.bounded(1000));
                std::memcpy(bad.data() + at, &v, 4);
                break;
            }
            default: { // a long string prefix somewhere
                const qsizetype at = qsizetype(rng.bounded(quint32(good.size() - 7)));
                const char prefix[] = {char(0xFF), char(0xFF), char(0xFF), char(0xFF),
                                       char(0xFF), char(0xFF), char(0x7F)};
                std::memcpy(bad.data() + at, prefix, sizeof prefix);
                break;
            }
            }
            ctx.multiAlarm = round % 3 == 0;
            auto loaded = fixtures::load(bad, ctx);
            (loaded.result.opened() ? opened : refused)++;
            if (!loaded.result.opened()) {
                ASSERT_FALSE(loaded.result.messages.empty()) << seed.name.toStdString() << " " << round;
            }
        }
    }
    EXPECT_GT(opened, 0);
    EXPECT_GT(refused, 0);
}
