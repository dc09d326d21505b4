// The sensor document as a data file: storing and loading through the
// data-file codecs, opening a file as a document and saving it whole.
#include "measure/pendrix_doc.h"

#include "datafiles/data_file_combine.h"
#include "datafiles/data_file_signature.h"
#include "datafiles/data_file_texts.h"
#include "datafiles/measure_math.h"
#include "platform/archive.h"
#include "settings/app_helpers.h"

#include <QFileInfo>
#include <QLoggingCategory>

#include <algorithm>
#include <cstring>
#include <memory>

Q_DECLARE_LOGGING_CATEGORY(lcDoc)

using namespace ztx;

namespace {

// The kind of box each message of a read is shown in: the plain box of the
// sweep count, the exclamation box over the main window for the others.
int boxKindOf(const DataFileMessage& m)
{
    if (m.text == QLatin1String(datafile_text::AbnormalCount))
        return BoxOk;
    return BoxOk | BoxIconExclamation | BoxTaskModal;
}

bool signatureAccepted(QByteArrayView bytes)
{
    ArchiveReader r(bytes);
    QByteArray signature;
    return r.readString(signature) && lookUpDataFileSignature(signature).accepted;
}

} // namespace

DataFileContext CPendrixZTXDoc::FileContext() const
{
    DataFileContext ctx;
    ctx.multiAlarm = MultiAlarmOn();
    ctx.plcOrCcLink = app_.PlcFlag != 0 || app_.CCLinkFlg != 0;
    // Judged on this document itself: a file document of a sensor must not
    // take the stream form because the sensor's live run is linked to a lot.
    ctx.fabiseqLotMeasurement = IsFabiseqLotMeasurement(app_, LotMeasurementState{measureMode, lotLinked});
    const AppState& app = app_;
    ctx.gaugeTypeOfSensor = [&app](qint32 n) { return app.sensorSettings[size_t(n)].analogInput.GaugeKind; };
    return ctx;
}

void CPendrixZTXDoc::CopySensorTypeToFileState()
{
    std::memcpy(sensorType.name.data(), SensorTypeCopy.name, size_t(DataFileSensorType::NameBytes));
    for (int k = 1; k <= 18; ++k)
        sensorType.number[size_t(k)] = SensorTypeCopy.number(k);
}

void CPendrixZTXDoc::PutStateIntoFile()
{
    // The bytes only: the document's recipe name may be longer than the
    // name the recipe copy can hold.
    std::memcpy(recipe.data(), &Recipe, sizeof(RecipeRecord));
    sensorTypeIndex = SensorType;
    CopySensorTypeToFileState();

    trendInScanOn[0] = TrendInScan.show;
    for (int k = 1; k < DataFileDocument::TrendInScanSlots; ++k) {
        trendInScanOn[size_t(k)] = TrendInScan.on[size_t(k)];
        trendInScanMass[size_t(k)] = TrendInScan.value[size_t(k)];
    }
    trendInScanWidth = TrendInScan.ratio;
    barWidth = BarGraph.ratio;
    std::copy(BarGraph.bar.begin(), BarGraph.bar.end(), barChannel.begin());
    barPressureWarning = BarGraph.pressureWarning;
    for (int k = 1; k <= DataFileDocument::TrendChannels; ++k)
        thresholdMark[size_t(k)] = TrendThresholdMarkFlags[size_t(k - 1)];
    trendScrollIndex = qint32(TrendScrollIndex);
    trendCursor = TrendCursor;
    scanViewIndex = qint32(ShownRecordIndex);
    if (measureMode == MeasureScan) {
        subGraphShown = ScanSubAxisShown;
        subGraphCount = ScanSubAxisCount;
    }
}

void CPendrixZTXDoc::TakeStateFromFile()
{
    std::memcpy(&Recipe, recipe.data(), sizeof(RecipeRecord));
    SensorType = sensorTypeIndex;
    // The file's copy of the type row replaces the document's; the numbers
    // a file does not store stay as the document held them.
    std::memcpy(SensorTypeCopy.name, sensorType.name.data(), size_t(DataFileSensorType::NameBytes));
    SensorTypeCopy.name[kSensorTypeNameSize - 1] = '\0';
    for (int k = 1; k <= 18; ++k)
        SensorTypeCopy.setNumber(k, sensorType.number[size_t(k)]);
    HeadFamily = SensorTypeCopy.familyCode();
    PdwFamily = HeadFamily == 1 ? 1 : 0;
    UnitFactor = float(unitFactor(pressureUnit));
    ActiveSensitivity = collector == 1 ? fcConversion : semConversion;

    TrendInScan.show = trendInScanOn[0];
    for (int k = 1; k < DataFileDocument::TrendInScanSlots; ++k) {
        TrendInScan.on[size_t(k)] = trendInScanOn[size_t(k)];
        TrendInScan.value[size_t(k)] = trendInScanMass[size_t(k)];
    }
    // A file's width outside 1..5 (a bar width outside 2..5) would divide
    // the drawing and a sub data kind outside 0..3 names no graph: they are
    // taken as the views take them, so the Bar page shows the width drawn.
    TrendInScan.ratio = trendInScanRatioOf(trendInScanWidth);
    TrendInScan.value[301] = scanSubDataOf(TrendInScan.value[301]);
    BarGraph.ratio = barRatioOf(barWidth);
    std::copy(barChannel.begin(), barChannel.end(), BarGraph.bar.begin());
    BarGraph.pressureWarning = barPressureWarning;
    for (int k = 1; k <= DataFileDocument::TrendChannels; ++k) {
        TrendThresholdMarkFlags[size_t(k - 1)] = thresholdMark[size_t(k)];
        TrendChannelShownFlags[size_t(k - 1)] = Recipe.channelOn[k - 1] != 0 ? 1 : 0;
    }
    TrendScrollIndex = quint32(std::max<qint32>(trendScrollIndex, 0));
    TrendCursor = trendCursor;
    ShownRecordIndex = quint32(std::max<qint32>(scanViewIndex, 0));
    if (measureMode == MeasureScan) {
        ScanSubAxisShown = subGraphShown;
        ScanSubAxisCount = subGraphCount;
    }
    std::copy_n(latestSpectrum.begin(), kMassNumbers, LatestScan.begin());
    LatestScan[kScanBufferTotalPressure] = latestTp;
    LatestScan[kScanBufferAnalog1] = latestAnalog1;
    LatestScan[kScanBufferAnalog2] = latestAnalog2;
    ShownScan = LatestScan;
    Measuring = 0;
    Modified = 0;
}

void CPendrixZTXDoc::Serialize(ArchiveWriter& ar)
{
    PutStateIntoFile();
    writeDataFile(ar, *this, FileContext());
}

DataFileLoadResult CPendrixZTXDoc::Serialize(QByteArrayView file, const QString& path)
{
    DataFileLoadResult result = loadDataFile(file, *this, FileContext(), path);
    // The views redraw once when they find the flag at 1.
    if (result.signatureAccepted)
        app_.FileOpenedRedraw = 1;
    if (result.opened())
        TakeStateFromFile();
    return result;
}

bool CPendrixZTXDoc::ReadDataFile(const QString& path,
                                  const std::function<DataFileLoadResult(QByteArrayView bytes)>& load,
                                  const std::function<void()>& beforeMessages)
{
    DataFileLoadResult result;
    const bool readable = withFileBytes(path, [&](QByteArrayView bytes) { result = load(bytes); });
    if (beforeMessages)
        beforeMessages();
    if (!readable) {
        qCWarning(lcDoc).noquote() << "cannot open" << path;
        mainFrame().MessageBox(archiveStatusText(ArchiveStatus::FileError, path), QString(),
                               BoxOk | BoxIconExclamation | BoxTaskModal);
        return false;
    }
    for (const DataFileMessage& m : result.messages)
        mainFrame().MessageBox(m.text, m.caption, boxKindOf(m));
    return result.opened();
}

bool CPendrixZTXDoc::OnOpenDocument(const QString& path)
{
    fromFile = true;
    onlyGraphLayout = false;
    bool readingShown = false;
    const bool opened = ReadDataFile(
        path,
        [&](QByteArrayView bytes) {
            if (signatureAccepted(bytes)) {
                mainFrame().ShowMainMessage(QString::fromLatin1(datafile_text::Reading));
                readingShown = true;
            }
            return Serialize(bytes, path);
        },
        // The box goes on every way out, also when the read ended early.
        [&] {
            if (readingShown)
                mainFrame().CloseMainMessage();
        });
    if (!opened)
        return false;
    PathName = path;
    Title = fileTitle.isEmpty() ? QFileInfo(path).fileName() : fileTitle;
    recipeApplied = true;
    // The view draws nothing until the flag is up: an opened file is as
    // ready to be shown as a connected sensor.
    DisplayReady = 1;
    return true;
}

bool CPendrixZTXDoc::OnOpenCombinedDocument(const QStringList& paths)
{
    if (paths.isEmpty())
        return false;
    fromFile = true;
    onlyGraphLayout = false;
    mainFrame().ShowMainMessage(QString::fromLatin1(datafile_text::Reading));
    const DataFileContext ctx = FileContext();
    const auto refuse = [&](const DataFileMessage& m) {
        mainFrame().MessageBox(m.text, m.caption, BoxOk | BoxIconExclamation | BoxTaskModal);
    };

    // Room for the records of every file at once, from the counts their
    // headers give: each file is read straight behind the one before, so
    // no record is moved or copied, however long the files are.
    qint64 room = 0;
    for (const QString& path : paths)
        withFileBytes(path, [&](QByteArrayView bytes) { room += declaredRecordCount(bytes, ctx); });
    records.clear();
    try {
        records.reserve(size_t(std::min(room, ctx.maxRecords)));
    } catch (const std::bad_alloc&) {} // the reading reports what does not fit

    bool ok = ReadDataFile(paths.front(), [&](QByteArrayView bytes) { return Serialize(bytes, paths.front()); }, {});
    if (ok && !isJoinableMode(measureMode)) {
        refuse({QString::fromLatin1(combine_text::NotJoinable).arg(paths.front()), QString()});
        ok = false;
    }
    // Every later file is judged as soon as it is read; a refusal opens
    // nothing. A file without records ends nothing: the next one follows
    // the last file that had some.
    QString previousPath = paths.front();
    for (qsizetype i = 1; ok && i < paths.size(); ++i) {
        const QString& path = paths[i];
        const qint32 held = std::max<qint32>(recordCount, 0);
        auto header = std::make_unique<DataFileDocument>();
        bool read = false;
        const DataFileLoadResult loaded =
            loadBehind(*this, *header, ctx, [&](DataFileDocument& next, const DataFileContext& behind) {
                DataFileLoadResult result;
                read = ReadDataFile(path,
                                    [&](QByteArrayView bytes) {
                                        result = loadDataFile(bytes, next, behind, path);
                                        return result;
                                    },
                                    {});
                return result;
            });
        if (!read) {
            ok = false;
            break;
        }
        if (std::optional<DataFileMessage> refused =
                acceptBehind(*this, held, *header, paths.front(), previousPath, path)) {
            refuse(*refused);
            ok = false;
            break;
        }
        if (recordCount > held)
            previousPath = path;
        // The record table is full: the reader has said so, and what was
        // read so far is shown.
        if (loaded.recordsCut)
            break;
    }
    mainFrame().CloseMainMessage();
    if (!ok)
        return false;
    BuildSpanLists();
    // No save path: a later Save asks for a name, so no source file is
    // overwritten by the joined records.
    PathName.clear();
    Title = QStringLiteral("Sensor %1  %2").arg(sensorNo).arg(paths.front());
    recipeApplied = true;
    DisplayReady = 1;
    Modified = 0;
    return true;
}

ArchiveStatus CPendrixZTXDoc::SaveWholeFile(const QString& path)
{
    // A whole file holds every record, also of a run that went to its
    // automatic files record by record.
    wholeRecordsMark = true;
    PutStateIntoFile();
    const ArchiveStatus status = saveDataFile(path, *this, FileContext());
    if (status != ArchiveStatus::Ok)
        qCWarning(lcDoc).noquote() << "cannot save" << path << archiveStatusText(status, path);
    return status;
}

bool CPendrixZTXDoc::OnSaveDocument(const QString& path)
{
    const ArchiveStatus status = SaveWholeFile(path);
    if (status != ArchiveStatus::Ok) {
        mainFrame().MessageBox(archiveStatusText(status, path), QString(), BoxOk | BoxIconExclamation | BoxTaskModal);
        return false;
    }
    Modified = 0;
    return true;
}
