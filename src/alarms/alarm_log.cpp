#include "alarms/alarm_log.h"

#include "alarms/alarm_lines.h"
#include "alarms/alarm_texts.h"
#include "measure/pendrix_doc.h"
#include "platform/clock.h"
#include "platform/program_folder.h"
#include "platform/write_failures.h"
#include "settings/app_state.h"

#include <QDir>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcAlarmLog, "ztx.alarms.log")

using namespace ztx;

namespace {

constexpr int kLastChannel = 22;
constexpr int kLastScanMass = 300;
constexpr int kLastKind = 5;

bool validSensor(int n)
{
    return n >= 1 && n <= kSensors;
}

// The unit of a judged value by the value set its thresholds are in.
QByteArray valueSetUnitText(int valueSet, int pressureUnit)
{
    switch (valueSet) {
    case 0:
        return QByteArrayLiteral("(A)");
    case 1:
        return pressureUnitText(pressureUnit);
    case 2:
        return QByteArrayLiteral("(ppm)");
    default:
        return {};
    }
}

// Value `position` of the record the document has just judged; 0 when there
// is no such record or value.
double judgedValue(const CPendrixZTXDoc& doc, int position)
{
    const qint32 count = doc.recordCount;
    if (position < 0 || count <= 0 || size_t(count) > doc.records.size())
        return 0.0;
    const CZTXData& record = doc.records[size_t(count) - 1];
    return size_t(position) < record.values.size() ? double(record.values[size_t(position)]) : 0.0;
}

QByteArray totalPressureField(const CPendrixZTXDoc& doc)
{
    return pressureField(double(doc.TotalPressure), pressureUnitText(doc.pressureUnit));
}

bool anyLatched(const std::array<qint32, 23>& channels, int bits)
{
    for (int c = 1; c <= kLastChannel; ++c)
        if (channels[size_t(c)] & bits)
            return true;
    return false;
}

} // namespace

CLog::CLog(int kind, const AppState& app, SizeErrorBox sizeErrorBox, FileProblem fileProblem)
    : app_(app), kind_(kind), sizeErrorBox_(std::move(sizeErrorBox)), fileProblem_(std::move(fileProblem))
{
    Init(app);
}

CLog::~CLog()
{
    setSink(nullptr);
}

const LogFileName& CLog::LogFileName()
{
    static const ztx::LogFileName name(QStringLiteral("A_"), QStringLiteral(".TXT"), QStringLiteral("yyMMdd"));
    return name;
}

void CLog::Init(const AppState& app)
{
    logSwitch_ = app.ALogFlag;
    if (logSwitch_ == 0)
        return;
    // The setting is a signed number held unsigned: -1 (any negative text)
    // is the largest limit there is and never deletes anything.
    quint64 limit = quint64(app.ALogDirSize);
    if (limit < kMinimumFolderLimit) {
        if (sizeErrorBox_)
            sizeErrorBox_(QStringLiteral("The maximum size of the folder for the ALM log is less than 1KByte. The "
                                         "size is changed to 1KByte."),
                          QStringLiteral("Size error"));
        limit = kMinimumFolderLimit;
    }
    sizeLimit_ = limit;

    // Always the program folder's own AlarmLog: the limiter deletes files
    // there, so the folder must never fall back to a drive or the current
    // folder.
    folder_ = QDir(programFolder()).filePath(QStringLiteral("AlarmLog"));
    if (!QDir().mkpath(folder_))
        qCWarning(lcAlarmLog) << "cannot create the alarm log folder" << folder_ << "- tried again at every line";

    RollingLogOptions options;
    options.folder = folder_;
    options.name = LogFileName();
    options.folderLimitBytes = limit;
    options.header = QByteArray(kAlarmLogHeader) + "\r\n";
    // The alarm log's own rules: after a start from file 01 of the day on,
    // a new day's first line into its highest file, and the least recently
    // written of its files deleted, one per line.
    options.fileChoice = LogFileChoice::FromFirstThenNewDaysHighest;
    options.trimOrder = LogTrimOrder::OneByLastWrite;
    files_ = std::make_unique<RollingLog>(options);
}

QString CLog::AlarmLogFolder() const
{
    return isOn() ? folder_ + QLatin1Char('/') : QString();
}

QString CLog::AlarmLogFilePath()
{
    std::lock_guard lock(mutex_);
    return files_ ? files_->currentPath() : QString();
}

int CLog::SensorAlarmBits(int sensor) const
{
    if (!validSensor(sensor))
        return 0;
    std::lock_guard lock(mutex_);
    return sensorAlarmBits_[size_t(sensor)];
}

void CLog::setSink(AlarmLineSink* sink)
{
    AlarmLineSink* old = nullptr;
    {
        std::shared_lock guard(sinkGuard_);
        old = sink_;
    }
    if (old == sink)
        return;
    // A worker may be waiting on the old sink while holding the guard.
    if (old)
        old->detachedFromLog();
    std::unique_lock guard(sinkGuard_);
    sink_ = sink;
}

void CLog::sendLine(const QByteArray& line, bool raised, bool inFile)
{
    std::shared_lock guard(sinkGuard_);
    if (sink_)
        sink_->sendLine(line, raised, inFile);
}

void CLog::postLine(const QByteArray& line, bool raised, bool inFile)
{
    std::shared_lock guard(sinkGuard_);
    if (sink_)
        sink_->postLine(line, raised, inFile);
}

QByteArray CLog::headLocked(int sensor)
{
    return alarmLineHead(CTime::GetCurrentTime(), sensor, app_.chamberNames.ChamberName[size_t(sensor)]);
}

bool CLog::appendLocked(const QByteArray& line)
{
    QString error;
    const RollingLog::WriteResult result = files_->write(line + "\r\n", &error);
    if (result == RollingLog::WriteResult::Written) {
        if (!lastProblem_.isEmpty())
            reportWriteSuccess(folder_);
        lastProblem_.clear();
        return true;
    }
    reportProblemLocked(error);
    return result == RollingLog::WriteResult::WrittenButTrimFailed;
}

void CLog::reportProblemLocked(const QString& text)
{
    // An alarm storm would repeat the same failure for every line.
    if (text == lastProblem_)
        return;
    lastProblem_ = text;
    // The diagnostic log and the main window's status bar, once per cause:
    // never a box, the line goes on to the alarm list all the same.
    reportWriteFailure(folder_, text);
    if (fileProblem_)
        fileProblem_(text);
}

void CLog::WriteSensorAlarm(int sensor, int code, int set, int reason)
{
    {
        std::shared_lock guard(sinkGuard_);
        if (sink_)
            sink_->waitWhileShowPending();
    }
    if (!isOn() || !validSensor(sensor))
        return;

    QByteArray line;
    bool inFile = false;
    {
        std::lock_guard lock(mutex_);
        qint32& word = sensorAlarmBits_[size_t(sensor)];
        if (code == kSensorAlarmClearAll) {
            if (word == 0)
                return;
            word = 0;
        } else if (code >= 0 && code <= kLatchedSensorAlarmLast) {
            const qint32 bit = qint32(1) << code;
            if (set != 0) {
                if ((word & bit) && !sensorAlarmRepeats(code))
                    return;
                word |= bit;
            } else {
                if (!(word & bit))
                    return;
                word &= ~bit;
            }
        }
        QByteArray status = sensorAlarmText(code);
        if (code == kSensorAlarmClearAll)
            status += sensorClearSuffix(reason);
        else if (set == 0 && !status.isEmpty())
            status += " OK";
        line = deviceLine(headLocked(sensor), status);
        inFile = appendLocked(line);
    }
    // The line reaches the window even when the file missed it.
    postLine(line, set != 0, inFile);
}

void CLog::WritePressureAlarm(CPendrixZTXDoc* doc, int ch, int level, int set, float value, int kind)
{
    if (!isOn() || !doc || !validSensor(doc->SensorNo()))
        return;
    if (ch < 0)
        writeClearLine(*doc, doc->SensorNo(), ch, level, set, kind);
    else if (ch >= 1 && ch <= kLastChannel)
        writeJudgementLine(*doc, doc->SensorNo(), ch, level, set, value, kind);
}

void CLog::writeClearLine(CPendrixZTXDoc& doc, int sensor, int ch, int reason, int set, int kind)
{
    const bool multi = app_.MultiAlarmFlag == 1;
    // With the multi-alarm judgement each kind has its block; a clear of
    // another kind (the document's resets) is always written and drops nothing.
    const bool kindBlock = multi && kind >= 1 && kind <= kLastKind;
    const bool numbered = !kindBlock && doc.StagedAlarmMode();
    const int dropBits = ch == -1   ? errorLevelBits(numbered)
                         : ch == -2 ? warningLevelBits(numbered)
                                    : kAllLevelBits;
    QByteArray line;
    bool inFile = false;
    {
        std::lock_guard lock(mutex_);
        auto& channels = alarmLatchTable_[size_t(kindBlock ? kind : 0)][size_t(sensor)];
        if (kindBlock && !anyLatched(channels, kAllLevelBits))
            return;
        if (!multi && !anyLatched(channels, dropBits))
            return;
        line = deviceLine(headLocked(sensor), clearText(ch) + clearReasonSuffix(reason));
        inFile = appendLocked(line);
        if (kindBlock || !multi)
            for (int c = 1; c <= kLastChannel; ++c)
                channels[size_t(c)] &= ~dropBits;
    }
    sendLine(line, set != 0, inFile);
}

void CLog::writeJudgementLine(CPendrixZTXDoc& doc, int sensor, int ch, int level, int set, float value, int kind)
{
    const bool multi = app_.MultiAlarmFlag == 1;
    const bool ratio = ch > kTrendChannels;
    const bool thresholdLevel = level >= 0 && level <= 3;

    int mass = 0;
    if (doc.measureMode == MeasureScan)
        mass = doc.Recipe.scanFirstMass + ch - 1;
    else if ((doc.measureMode == MeasureTrend || doc.measureMode == MeasureHeLeak) && !ratio)
        mass = doc.Recipe.channelMass[ch - 1];
    const QByteArray massText =
        ratio && doc.measureMode != MeasureScan ? QByteArray(9, ' ') : massField(mass, app_.gasNames.name(mass));

    QByteArray ppField;
    if (level == AlarmCurrentIonWarning || level == AlarmIntegralValue)
        ppField = pressureField(double(value), QByteArrayLiteral("(A)"));
    else
        ppField = pressureField(judgedValue(doc, doc.TrendValuePosition(ch)),
                                ratio ? QByteArray() : valueSetUnitText(doc.ValueSet(), doc.pressureUnit));

    QByteArray status;
    if (!thresholdLevel)
        status = alarmLevelText(level, false);
    else if (!multi)
        status = alarmLevelText(level, doc.StagedAlarmMode());
    else if (kind >= 1 && kind <= kLastKind)
        status = alarmLevelText(level, false) + '(' + judgementKindWord(kind) + ')';
    if (set == 0)
        status += " OK";

    const QByteArray tpField = totalPressureField(doc);
    QByteArray line;
    bool inFile = false;
    {
        std::lock_guard lock(mutex_);
        const int block = !multi ? 0 : (kind >= 1 && kind <= kLastKind ? kind : -1);
        if (thresholdLevel && block >= 0) {
            qint32& word = alarmLatchTable_[size_t(block)][size_t(sensor)][size_t(ch)];
            const qint32 bit = qint32(1) << level;
            word = set != 0 ? (word | bit) : (word & ~bit);
        }
        const QByteArray head = headLocked(sensor);
        line = ratio && thresholdLevel ? channelLine(head, tpField, "RA", ch - kTrendChannels, massText, ppField, status)
                                       : channelLine(head, tpField, "CH", ch, massText, ppField, status);
        inFile = appendLocked(line);
    }
    sendLine(line, set != 0, inFile);
}

void CLog::WriteScanPressureAlarm(CPendrixZTXDoc* doc, int mass, int level, int set)
{
    if (!isOn() || !doc || !validSensor(doc->SensorNo()))
        return;
    const int sensor = doc->SensorNo();
    QByteArray line;
    bool inFile = false;
    if (mass < 0) {
        const int dropBits = mass == -1   ? errorLevelBits(false)
                             : mass == -2 ? warningLevelBits(false)
                                          : kAllLevelBits;
        std::lock_guard lock(mutex_);
        auto& masses = scanAlarmLatchTable_[size_t(sensor)];
        qint32 latched = 0;
        for (int m = 1; m <= kLastScanMass; ++m)
            latched |= masses[size_t(m)];
        if (!(latched & dropBits))
            return;
        line = deviceLine(headLocked(sensor), clearText(mass) + scanClearReasonSuffix(level));
        inFile = appendLocked(line);
        for (int m = 1; m <= kLastScanMass; ++m)
            masses[size_t(m)] &= ~dropBits;
    } else {
        const bool thresholdLevel = level >= 0 && level <= 3;
        const QByteArray ppField = pressureField(judgedValue(*doc, mass - doc->Recipe.scanFirstMass),
                                                 valueSetUnitText(doc->Recipe.unitY, doc->pressureUnit));
        QByteArray status = thresholdLevel ? alarmLevelText(level, false) : QByteArray();
        if (set == 0)
            status += " OK";
        const QByteArray tpField = totalPressureField(*doc);
        std::lock_guard lock(mutex_);
        if (thresholdLevel && mass >= 1 && mass <= kLastScanMass) {
            qint32& word = scanAlarmLatchTable_[size_t(sensor)][size_t(mass)];
            const qint32 bit = qint32(1) << level;
            word = set != 0 ? (word | bit) : (word & ~bit);
        }
        line = scanLine(headLocked(sensor), tpField, massField(mass, app_.gasNames.name(mass)), ppField, status);
        inFile = appendLocked(line);
    }
    sendLine(line, set != 0, inFile);
}

void CLog::WriteGasPeakAlarm(CPendrixZTXDoc* doc, int ok, const QByteArray& text)
{
    writeMessageLine(doc, ok, text);
}

void CLog::WriteCalcAlarm(CPendrixZTXDoc* doc, int ok, const QByteArray& text)
{
    writeMessageLine(doc, ok, text);
}

void CLog::writeMessageLine(CPendrixZTXDoc* doc, int ok, const QByteArray& text)
{
    if (!isOn() || !doc || !validSensor(doc->SensorNo()))
        return;
    const QByteArray tpField = totalPressureField(*doc);
    QByteArray line;
    bool inFile = false;
    {
        std::lock_guard lock(mutex_);
        line = messageLine(headLocked(doc->SensorNo()), tpField, text);
        inFile = appendLocked(line);
    }
    sendLine(line, ok == 0, inFile);
}
