// The signature, the header of measuring conditions and the open path.
#include "datafile_fixtures.h"
#include "legacy_writer.h"

#include "datafiles/data_file.h"
#include "datafiles/data_file_header.h"
#include "datafiles/data_file_signature.h"
#include "datafiles/scan_body.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstring>
#include <fcntl.h>
#include <future>
#include <sys/stat.h>
#include <unistd.h>

using namespace ztx;
using fixtures::Bytes;

namespace {

// A Calibration document with nothing set but its mode and a few numbers in
// file order, so every byte of its header can be written down by hand.
DataFileDocument calibrationDocument()
{
    DataFileDocument doc;
    doc.measureMode = 4;
    recipeSet<quint8>(doc.recipe, rcp::Mode, 4);
    recipeSet<quint8>(doc.recipe, rcp::IonVoltage, 70);
    recipeSet<quint8>(doc.recipe, rcp::Speed, 3);
    recipeSet<quint8>(doc.recipe, rcp::ScanDataType, 1);
    recipeSet<quint8>(doc.recipe, rcp::ScanReference, 2);
    recipeSet<quint8>(doc.recipe, rcp::TrendDataType, 9); // not the pair of a mode-4 file
    recipeSet<quint8>(doc.recipe, rcp::SaveMode, 1);
    doc.sensorNo = 7;
    doc.recipeNo = 61;
    doc.sensorTypeIndex = 2;
    for (int k = 1; k <= 18; ++k)
        doc.sensorType.number[size_t(k)] = 0x100 + k;
    doc.collector = 0;
    doc.semSensitivity = {0.5f, 0.25f};
    doc.fcSensitivity = {9.0f, 9.0f};
    doc.gaugeType = 4;
    doc.pressureUnit = 1;
    doc.scanBaseLine = 11;
    doc.trendBaseLine = 22;
    return doc;
}

QByteArray calibrationHeaderByHand()
{
    Bytes b;
    b.str("MIROK PendrixZTX 23").i32(7).str("").str("").i32(61).str("").str("").i32(2);
    b.u8(4).u8(70).u8(3).u8(1).u8(2).u8(1);
    b.str("");
    b.i16(0x103).i16(0x102).i32(0x105).i16(0x106).i16(0x107).i16(0x108).i16(0x109).i32(0x10A);
    b.i16(0x10B).i16(0x10C).i32(0x10D).i16(0x10E).i16(0x10F).i32(0x110).i32(0x111).i16(0x112);
    b.i32(0).i32(0).i32(0).i32(0).i32(0).i32(0).i32(0); // collector .. FIL bits
    b.f32(0.5f).f32(0.25f);                             // the SEM pair
    b.zeros(24);                                        // analog input 1
    b.zeros(56);                                        // start and end pressures
    b.i32(4).i32(0).zeros(24);                          // gauge type, curve, analog input 2
    b.i32(0).i32(1).u8(0).i32(0).i32(0).f32(0.0f);      // extension, unit, linearity, emission, interlock
    b.i32(0).i32(22).i32(0).i32(0);                     // background, base line (trend), Ar
    return b.bytes();
}

} // namespace

TEST(DataFileHeader, GoldenBytesOfAHeaderOnlyFile)
{
    DataFileDocument doc = calibrationDocument();
    const QByteArray bytes = fixtures::store(doc);
    EXPECT_EQ(bytes.toHex(' '), calibrationHeaderByHand().toHex(' '));
    EXPECT_EQ(bytes.size(), 270);
    EXPECT_EQ(doc.fileVersion, 26);
}

TEST(DataFileHeader, HeaderOnlyFilesReopenWithoutRecords)
{
    for (int mode : {4, 5, 0}) {
        DataFileDocument doc = calibrationDocument();
        doc.measureMode = mode;
        recipeSet<quint8>(doc.recipe, rcp::Mode, quint8(mode));
        auto loaded = fixtures::load(fixtures::store(doc), {}, "/x/S7_240131_202000.zts");
        ASSERT_TRUE(loaded.result.opened()) << mode;
        EXPECT_TRUE(loaded.result.messages.empty());
        EXPECT_EQ(loaded.doc->recordCount, 0);
        EXPECT_EQ(loaded.doc->measureMode, mode);
        EXPECT_EQ(loaded.doc->fileVersion, 26);
        EXPECT_FALSE(loaded.doc->notRecognised);
        EXPECT_TRUE(loaded.doc->fromFile);
        EXPECT_TRUE(loaded.doc->recipeApplied);
        EXPECT_EQ(loaded.doc->fileTitle, "S7_240131_202000");
    }
}

TEST(DataFileHeader, WrittenHeaderReadsBackField_by_field)
{
    auto doc = fixtures::scanDocument(0);
    doc->gaugePressure[GaugeVkdr10] = {123.5f, 7.75f};
    auto loaded = fixtures::load(fixtures::store(*doc));
    ASSERT_TRUE(loaded.result.opened());
    const DataFileDocument& d = *loaded.doc;
    EXPECT_EQ(d.sensorNo, 3);
    EXPECT_EQ(d.chamberName, "Chamber-3");
    EXPECT_EQ(d.equipmentName, "EQ-77");
    EXPECT_EQ(d.recipeNo, 12);
    EXPECT_EQ(d.comment, "a comment");
    EXPECT_EQ(d.recipeName, "RecipeA");
    EXPECT_STREQ(d.recipe.data(), "RecipeA");
    EXPECT_EQ(d.sensorTypeIndex, 5);
    EXPECT_STREQ(d.sensorType.name.data(), "PDW-100");
    for (int k : {2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18})
        EXPECT_EQ(d.sensorType.number[size_t(k)], doc->sensorType.number[size_t(k)]) << k;
    EXPECT_EQ(d.sensorType.number[1], 0); // not stored
    EXPECT_EQ(d.sensorType.number[4], 0);
    EXPECT_EQ(d.collector, 1);
    EXPECT_EQ(d.fcSensitivity.pressure, 2.5e-4f);
    EXPECT_EQ(d.fcSensitivity.current, 1.25e-9f);
    EXPECT_EQ(d.fcConversion, 2.5e-4f / 1.25e-9f);
    EXPECT_EQ(d.semSensitivity.pressure, 0.0f);
    EXPECT_EQ(d.analog1.highestTemp, 900);
    EXPECT_EQ(d.analog2.b, 0.25f);
    for (int i = 0; i < GaugePairs; ++i) {
        EXPECT_EQ(d.gaugePressure[size_t(i)].start, doc->gaugePressure[size_t(i)].start) << i;
        EXPECT_EQ(d.gaugePressure[size_t(i)].end, doc->gaugePressure[size_t(i)].end) << i;
    }
    EXPECT_EQ(d.gaugeType, 5);
    EXPECT_EQ(d.analog2Curve, 3);
    EXPECT_EQ(d.pressureUnit, 2);
    EXPECT_EQ(d.emission, 2);
    EXPECT_EQ(d.semInterlockPressure, 3.0e-3f);
    EXPECT_EQ(d.scanBaseLine, 1);
    EXPECT_EQ(d.arCoefficient, 7);
    EXPECT_EQ(recipeGet<quint8>(d.recipe, rcp::Linearity), recipeGet<quint8>(doc->recipe, rcp::Linearity));
}

TEST(DataFileHeader, DataTypeAndReferenceTravelAsThePairOfTheMode)
{
    struct Case
    {
        int mode;
        bool trendPair;
    };
    for (Case c : {Case{1, false}, Case{2, true}, Case{6, false}, Case{3, false}}) {
        DataFileDocument doc = calibrationDocument();
        doc.measureMode = c.mode;
        recipeSet<quint8>(doc.recipe, rcp::Mode, quint8(c.mode));
        recipeSet<quint8>(doc.recipe, rcp::ScanDataType, 1);
        recipeSet<quint8>(doc.recipe, rcp::ScanReference, 3);
        recipeSet<quint8>(doc.recipe, rcp::TrendDataType, 2);
        recipeSet<quint8>(doc.recipe, rcp::TrendReference, 4);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        {
            ArchiveWriter w(&buffer);
            writeFileHeader(w, doc);
        }
        // Behind signature (20), sensor no (4), 2 strings, recipe no (4), 2 strings, type (4), mode, ion, speed.
        const int at = 20 + 4 + 2 + 4 + 2 + 4 + 3;
        EXPECT_EQ(int(bytes[at]), c.trendPair ? 2 : 1) << c.mode;
        EXPECT_EQ(int(bytes[at + 1]), c.trendPair ? 4 : 3) << c.mode;

        DataFileDocument back;
        ArchiveReader r(bytes);
        ASSERT_EQ(readFileHeader(r, back), HeaderReadResult::Read);
        EXPECT_EQ(recipeGet<quint8>(back.recipe, c.trendPair ? rcp::TrendDataType : rcp::ScanDataType),
                  c.trendPair ? 2 : 1);
        EXPECT_EQ(recipeGet<quint8>(back.recipe, c.trendPair ? rcp::ScanDataType : rcp::TrendDataType), 0);
        EXPECT_EQ(recipeGet<quint8>(back.recipe, c.trendPair ? rcp::ScanReference : rcp::TrendReference), 0);
    }
}

TEST(DataFileSignature, EveryAcceptedSignatureGivesItsVersion)
{
    struct Case
    {
        const char* text;
        int version;
    };
    const Case cases[] = {
        {"MIROK ZTX3 2", 0},         {"MIROK ZTX3 4", 1},         {"MIROK ZTX3 5", 2},
        {"MIROK ZTX3 6", 3},         {"MIROK PendrixZTX 1", 4},   {"MIROK PendrixZTX 2", 5},
        {"MIROK PendrixZTX 4", 7},   {"MIROK PendrixZTX 6", 9},   {"MIROK PendrixZTX 7", 10},
        {"MIROK PendrixZTX 12", 15}, {"MIROK PendrixZTX 22", 25}, {"MIROK PendrixZTX 23", 26},
    };
    for (const Case& c : cases) {
        const DataFileSignatureInfo info = lookUpDataFileSignature(c.text);
        EXPECT_TRUE(info.accepted) << c.text;
        EXPECT_FALSE(info.variant) << c.text;
        EXPECT_EQ(info.version, c.version) << c.text;
    }
    for (int v = 0; v <= 26; ++v) {
        if (v == 6 || v == 8)
            continue;
        EXPECT_EQ(lookUpDataFileSignature(legacySignature(v)).version, v) << v;
    }
    for (const char* text : {"MIROK PendrixZTX 3", "MIROK PendrixZTX 5", "MIROK PendrixZTX 24", "mirok PendrixZTX 23",
                             "MIROK PendrixZTX 23 ", "MIROK ZTX3 3", ""})
        EXPECT_FALSE(lookUpDataFileSignature(text).accepted) << text;
}

TEST(DataFileOpen, ForeignSignaturesAndEmptyFilesAreNotDataFiles)
{
    for (QByteArray sig :
         {QByteArray("MIROK PendrixZTX 3"), QByteArray("MIROK PendrixZTX 5"), QByteArray("MIROK PendrixZTX 24")}) {
        DataFileDocument doc = calibrationDocument();
        QByteArray bytes = fixtures::store(doc);
        bytes.replace(0, 20, Bytes().str(sig).bytes());
        auto loaded = fixtures::load(bytes, {}, "/data/x.zts");
        EXPECT_EQ(loaded.result.status, DataFileOpenStatus::NotADataFile) << sig.constData();
        ASSERT_EQ(loaded.result.messages.size(), 1u);
        EXPECT_EQ(loaded.result.messages[0].text, "/data/x.zts is not a data file of Vorna ZTX.");
        EXPECT_EQ(loaded.result.messages[0].caption, "File type error");
        EXPECT_TRUE(loaded.doc->notRecognised);
        EXPECT_EQ(loaded.doc->fileVersion, 18); // nothing else changed
    }
    auto empty = fixtures::load(QByteArray(), {}, "/data/empty.ztt");
    EXPECT_EQ(empty.result.status, DataFileOpenStatus::NotADataFile);
    ASSERT_EQ(empty.result.messages.size(), 1u);
    EXPECT_EQ(empty.result.messages[0].text, "/data/empty.ztt is not a data file of Vorna ZTX.");
}

TEST(DataFileOpen, EveryCutInsideTheHeaderIsAnUnexpectedFormat)
{
    auto doc = fixtures::scanDocument(0);
    const QByteArray bytes = fixtures::store(*doc);
    const int headerBytes = int(bytes.size() - ScanBodyBytes - 401);
    for (int cut = 1; cut < headerBytes; ++cut) {
        auto loaded = fixtures::load(bytes.left(cut));
        ASSERT_EQ(loaded.result.status, DataFileOpenStatus::UnexpectedFormat) << cut;
        ASSERT_EQ(loaded.result.messages.size(), 1u);
        EXPECT_EQ(loaded.result.messages[0].text, "Unexpected file format.");
    }
}

TEST(DataFileOpen, TheVariantSignatureKeepsTheNewDocumentsVersion)
{
    auto doc = fixtures::trendDocument(2);
    LegacyOptions o;
    o.version = 18;
    o.variantSignature = true;
    auto loaded = fixtures::load(legacyDataFile(*doc, o));
    ASSERT_TRUE(loaded.result.opened());
    EXPECT_EQ(loaded.doc->fileVersion, 18);
    EXPECT_TRUE(loaded.doc->variant);
    EXPECT_EQ(loaded.doc->recordCount, 2);
}

TEST(DataFileHeader, SensorTypesOfFilesBeforeVersion5AreRenumbered)
{
    const int from[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
    const int to[] = {4, 5, 10, 11, 4, 6, 8, 9, 2, 3, 7, 12, 12, 13};
    for (size_t i = 0; i < std::size(from); ++i) {
        DataFileDocument doc = calibrationDocument();
        doc.sensorTypeIndex = from[i];
        auto v4 = fixtures::load(legacyDataFile(doc, LegacyOptions{4}));
        ASSERT_TRUE(v4.result.opened());
        EXPECT_EQ(v4.doc->sensorTypeIndex, to[i]) << from[i];
        auto v5 = fixtures::load(legacyDataFile(doc, LegacyOptions{5}));
        EXPECT_EQ(v5.doc->sensorTypeIndex, from[i]) << from[i];
    }
}

TEST(DataFileHeader, OlderVersionsGetTheDefaultsOfTheirMissingFields)
{
    DataFileDocument doc = calibrationDocument();
    doc.gaugeType = 3;
    doc.emission = 1;
    doc.semInterlock = 1;
    doc.semInterlockPressure = 0.5f;
    doc.backgroundMass = 40;
    doc.arActive = 1;
    doc.analogExtension = 1;
    doc.pressureUnit = 2;
    for (auto& p : doc.gaugePressure)
        p = {42.0f, 43.0f};

    // What a new document holds in the fields that an older file leaves as they were.
    DataFileDocument fresh;
    fresh.gaugePressure[GaugeVkdr100].end = 5.5f;
    fresh.analog2Curve = 9;
    fresh.scanBaseLine = 4;
    auto read = [&](int version) {
        auto target = std::make_unique<DataFileDocument>(fresh);
        loadDataFile(legacyDataFile(doc, LegacyOptions{version}), *target, {}, "x.zts");
        return target;
    };

    auto v7 = read(7);
    EXPECT_EQ(v7->fileVersion, 7);
    EXPECT_EQ(v7->gaugePressure[GaugeIg].start, 0.005f);
    EXPECT_EQ(v7->gaugePressure[GaugeIg].end, 0.005f);
    for (int g : {GaugePgJr1, GaugePgJt1}) {
        EXPECT_EQ(v7->gaugePressure[size_t(g)].start, 1.0f);
        EXPECT_EQ(v7->gaugePressure[size_t(g)].end, 1.0f);
    }
    EXPECT_EQ(v7->gaugePressure[GaugeVkdr1].start, 100.0f);
    EXPECT_EQ(v7->gaugePressure[GaugeVkdr10].start, 1000.0f);
    EXPECT_EQ(v7->gaugePressure[GaugeVkdr100].start, 10000.0f);
    EXPECT_EQ(v7->gaugePressure[GaugeVkdr1000].start, 100000.0f);
    EXPECT_EQ(v7->gaugePressure[GaugeVkdr100].end, 5.5f); // kept
    EXPECT_EQ(v7->gaugeType, 0);
    EXPECT_EQ(v7->analog2Curve, 9); // kept
    EXPECT_EQ(v7->emission, 1);     // version 7 has it
    EXPECT_EQ(v7->backgroundMass, 0);
    EXPECT_EQ(v7->trendBaseLine, 0);
    EXPECT_EQ(v7->scanBaseLine, 4); // kept
    EXPECT_EQ(v7->arActive, 0);

    auto v8 = read(8);              // no signature of its own: the fields of version 8 and not 12
    EXPECT_EQ(v8->fileVersion, 18); // so it is not accepted: nothing read

    auto v9 = read(9);
    EXPECT_EQ(v9->gaugePressure[GaugeIg].start, 42.0f);
    EXPECT_EQ(v9->gaugePressure[GaugeIg].end, 0.005f);
    EXPECT_EQ(v9->gaugePressure[GaugePgJr1].start, 42.0f);
    EXPECT_EQ(v9->gaugePressure[GaugePgJr1].end, 1.0f);
    EXPECT_EQ(v9->gaugeType, 3);
    EXPECT_EQ(v9->backgroundMass, 40);
    EXPECT_EQ(v9->arActive, 1);

    auto v5 = read(5);
    EXPECT_EQ(v5->emission, 0);
    EXPECT_EQ(v5->semInterlock, 0);
    EXPECT_EQ(v5->semInterlockPressure, 0.01f);
    EXPECT_EQ(v5->pressureUnit, 2);

    auto v2 = read(2);
    EXPECT_EQ(v2->pressureUnit, 0);
    EXPECT_EQ(v2->analogExtension, 1);
    EXPECT_EQ(read(1)->analogExtension, 1);
    EXPECT_EQ(read(0)->analogExtension, 0);

    auto v15 = read(15);
    EXPECT_EQ(v15->analog2Curve, 0); // version 15 carries the curve
    auto v25 = read(25);
    EXPECT_EQ(v25->gaugePressure[GaugeVkdr1].start, 100.0f);
    EXPECT_EQ(v25->gaugePressure[GaugePgJt1].start, 42.0f);
}

TEST(DataFileHeader, EmissionOutsideItsChoicesReadsAsZero)
{
    for (int emission : {0, 1, 2, 3, 5, -1}) {
        DataFileDocument doc = calibrationDocument();
        doc.emission = emission;
        auto loaded = fixtures::load(fixtures::store(doc));
        EXPECT_EQ(loaded.doc->emission, emission >= 0 && emission <= 2 ? emission : 0) << emission;
    }
}

TEST(DataFileHeader, LongNamesAreCutWhereTheDocumentKeepsThem)
{
    DataFileDocument doc = calibrationDocument();
    doc.recipeName = QByteArray(50, 'R');
    doc.recipeName[45] = 'x';
    QByteArray typeName(25, 'T');
    const QByteArray bytes = fixtures::store(doc);
    // The type name is written up to its field; write a longer one by hand.
    QByteArray patched = bytes;
    const int at = 20 + 4 + 1 + 1 + 4 + 1 + 51 + 4 + 6;
    ASSERT_EQ(patched[at], '\0');
    patched.replace(at, 1, Bytes().str(typeName).bytes());
    auto loaded = fixtures::load(patched);
    ASSERT_TRUE(loaded.result.opened());
    EXPECT_EQ(loaded.doc->recipeName, doc.recipeName);
    EXPECT_EQ(QByteArray(loaded.doc->recipe.data()), QByteArray(40, 'R'));
    EXPECT_EQ(QByteArray(loaded.doc->sensorType.name.data()), QByteArray(20, 'T'));
}

TEST(DataFileHeader, EveryOpenedFileGetsTheCommonRecipeValues)
{
    auto doc = fixtures::trendDocument(1);
    recipeSet<qint16>(doc->recipe, rcp::CalibMass, 44);
    recipeSet<qint8>(doc->recipe, rcp::SendCount, 30);
    auto loaded = fixtures::load(fixtures::store(*doc));
    const RecipeImage& rc = loaded.doc->recipe;
    EXPECT_EQ(recipeGet<qint16>(rc, rcp::CalibMass), 28);
    EXPECT_EQ(recipeGet<float>(rc, rcp::CalibCurrent), 1.0e-10f);
    EXPECT_EQ(recipeGet<float>(rc, rcp::CalibPressure), 1.0e-5f);
    EXPECT_EQ(recipeGet<qint8>(rc, rcp::DegasMode), 0);
    EXPECT_EQ(recipeGet<qint8>(rc, rcp::DegasPower), 10);
    EXPECT_EQ(recipeGet<qint8>(rc, rcp::DegasHours), 0);
    EXPECT_EQ(recipeGet<qint8>(rc, rcp::DegasMinutes), 10);
    EXPECT_EQ(recipeGet<qint8>(rc, rcp::SendCount), 6);
}

TEST(DataFileOpen, FilesOpenFromDiskThroughTheMapping)
{
    QTemporaryDir dir;
    auto doc = fixtures::scanDocument(3);
    const QString path = dir.filePath("S3_240131_202000.zts");
    ASSERT_EQ(saveDataFile(path, *doc, {}), ArchiveStatus::Ok);
    DataFileDocument back;
    const DataFileLoadResult result = openDataFile(path, back, {});
    ASSERT_TRUE(result.opened());
    EXPECT_EQ(back.recordCount, 3);
    EXPECT_EQ(back.fileTitle, "S3_240131_202000");
    EXPECT_EQ(openDataFile(dir.filePath("missing.zts"), back, {}).status, DataFileOpenStatus::CannotOpen);
    QFile empty(dir.filePath("empty.zts"));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    EXPECT_EQ(openDataFile(empty.fileName(), back, {}).status, DataFileOpenStatus::NotADataFile);
}

// Only a regular file is a data file. A FIFO or a device named on the
// command line must not block the program in its open, nor be read as an
// endless or empty file: each is refused at once as a file that cannot be
// opened.
TEST(DataFileOpen, OnlyARegularFileIsOpened)
{
    QTemporaryDir dir;
    const QByteArray fifo = QFile::encodeName(dir.filePath("S1_fifo.ztt"));
    ASSERT_EQ(::mkfifo(fifo.constData(), 0600), 0);
    for (const QString& path : {QString::fromLocal8Bit(fifo), QStringLiteral("/dev/zero"), dir.path()}) {
        DataFileDocument back;
        auto opening = std::async(std::launch::async, [&] { return openDataFile(path, back, {}).status; });
        if (opening.wait_for(std::chrono::seconds(2)) != std::future_status::ready) {
            ADD_FAILURE() << qPrintable(path) << " blocks its reader";
            // A writer that comes and goes lets the blocked open end.
            const int writer = ::open(fifo.constData(), O_WRONLY);
            if (writer >= 0)
                ::close(writer);
        }
        EXPECT_EQ(opening.get(), DataFileOpenStatus::CannotOpen) << qPrintable(path);
    }
}
