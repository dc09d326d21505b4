#include "recipes/recipe_store.h"

#include "platform/durable_file.h"

#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>

#include <cstring>

Q_LOGGING_CATEGORY(lcRecipes, "ztx.recipes")

namespace ztx {

RecipeStore::RecipeStore(bool inspectionMode)
    : records_(size_t(kTableSlots), emptyRecipeRecord()), inspection_(inspectionMode)
{}

void RecipeStore::setInspectionMode(bool on)
{
    if (on == inspection_)
        return;
    if (on) {
        // The kept records become listed slots again.
        const int count = keptRecordCount();
        for (int i = 0; i < count; ++i)
            recipeRecordFromBytes(QByteArrayView(keptTail_).sliced(qsizetype(i) * kRecipeRecordSize, kRecipeRecordSize),
                                  writable(kFirstInspectionSlot + i));
        keptTail_.clear();
    } else {
        // Slots 100..999 leave the list but not the file.
        keptTail_.clear();
        for (int s = kFirstInspectionSlot; s < 1000; ++s)
            keptTail_ += recipeRecordBytes(records_[size_t(s)]);
        for (int s = kFirstInspectionSlot; s < kTableSlots; ++s)
            writable(s) = emptyRecipeRecord();
    }
    inspection_ = on;
}

RecipeRecord* RecipeStore::slot(int number)
{
    if (number < 0 || number >= kTableSlots)
        return nullptr;
    return &writable(number);
}

const RecipeRecord* RecipeStore::slot(int number) const
{
    if (number < 0 || number >= kTableSlots)
        return nullptr;
    return &records_[size_t(number)];
}

void RecipeStore::clear()
{
    for (size_t s = 0; s < records_.size(); ++s) {
        if (written_[s]) {
            records_[s] = emptyRecipeRecord();
            written_[s] = 0;
        }
    }
    keptTail_.clear();
    unrecognisedPending_ = false;
}

RecipeStore::LoadResult RecipeStore::loadBytes(QByteArrayView bytes)
{
    clear();
    if (bytes.size() % kRecipeRecordSize != 0 || bytes.size() / kRecipeRecordSize > kMaxFileRecords) {
        unrecognisedPending_ = true;
        return LoadResult::Unrecognised;
    }
    const int count = int(bytes.size() / kRecipeRecordSize);
    const auto recordAt = [&](int i) { return bytes.sliced(qsizetype(i) * kRecipeRecordSize, kRecipeRecordSize); };
    for (int i = 0; i < count && i < kUserSlots; ++i)
        recipeRecordFromBytes(recordAt(i), writable(i));
    if (count > kUserSlots) {
        if (inspection_) {
            for (int i = kUserSlots; i < count; ++i)
                recipeRecordFromBytes(recordAt(i), writable(kFirstInspectionSlot + i - kUserSlots));
        } else {
            keptTail_ = bytes.sliced(qsizetype(kUserSlots) * kRecipeRecordSize).toByteArray();
        }
    }
    return LoadResult::Loaded;
}

RecipeStore::LoadResult RecipeStore::loadFile(const QString& path, QString* error)
{
    QFile file(path);
    if (!file.exists()) {
        clear();
        return LoadResult::Missing;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        clear();
        unrecognisedPending_ = true; // never overwrite a file that could not be read
        if (error)
            *error = QStringLiteral("%1: %2").arg(path, file.errorString());
        return LoadResult::ReadError;
    }
    const QByteArray bytes = file.readAll();
    if (bytes.size() != file.size()) {
        clear();
        unrecognisedPending_ = true;
        if (error)
            *error = QStringLiteral("%1: %2").arg(path, file.errorString());
        return LoadResult::ReadError;
    }
    const LoadResult result = loadBytes(bytes);
    if (result == LoadResult::Unrecognised)
        qCWarning(lcRecipes) << "recipe file of" << bytes.size() << "bytes not recognised:" << path;
    return result;
}

QByteArray RecipeStore::fileBytes() const
{
    QByteArray bytes;
    const int tailRecords = inspection_ ? 1000 - kFirstInspectionSlot : keptRecordCount();
    bytes.reserve(qsizetype(kUserSlots + tailRecords) * kRecipeRecordSize);
    for (int s = 0; s < kUserSlots; ++s)
        bytes += recipeRecordBytes(records_[size_t(s)]);
    if (inspection_) {
        for (int s = kFirstInspectionSlot; s < 1000; ++s)
            bytes += recipeRecordBytes(records_[size_t(s)]);
    } else {
        bytes += keptTail_;
    }
    return bytes;
}

bool RecipeStore::saveFile(const QString& path, QString* error)
{
    if (unrecognisedPending_ && QFileInfo::exists(path)) {
        QString backup = path + QStringLiteral(".bak");
        for (int n = 1; QFileInfo::exists(backup) && n < 100; ++n)
            backup = path + QStringLiteral(".bak.%1").arg(n);
        if (QFileInfo::exists(backup) || !QFile::rename(path, backup)) {
            if (error)
                *error = QStringLiteral("%1: the unrecognised recipe file could not be set aside").arg(path);
            return false;
        }
        syncFolder(QFileInfo(path).absolutePath());
        qCInfo(lcRecipes) << "unrecognised recipe file set aside as" << backup;
    }
    unrecognisedPending_ = false;
    // The file's bytes straight from the records, which lie one after the
    // other as the file holds them: no copy of the whole file is made.
    const auto run = [this](int first, int end) {
        return QByteArrayView(reinterpret_cast<const char*>(records_.data() + first),
                              qsizetype(end - first) * kRecipeRecordSize);
    };
    const QByteArrayView parts[] = {run(0, kUserSlots),
                                    inspection_ ? run(kFirstInspectionSlot, 1000) : QByteArrayView(keptTail_)};
    return writeFileDurably(path, parts, error);
}

RecipeRecord neutralRecipeRecord()
{
    RecipeRecord r = emptyRecipeRecord();
    r.run.scanRunKind = 0;
    r.run.scanEndTimeMinutes = 60;
    r.run.scanIntervalAuto = 1;
    r.run.scanIntervalTenths = 10;
    r.run.trendRunKind = 0;
    r.run.trendEndTimeMinutes = 60;
    r.run.trendIntervalAuto = 1;
    r.run.trendIntervalTenths = 10;
    r.run.calibrationMass = 28;
    r.run.calibrationCurrent = 1.0e-10f;
    r.run.calibrationPressure = 1.0e-5f;
    r.run.degasMode = 0;
    r.run.degasMaxPower = 10;
    r.run.degasHours = 0;
    r.run.degasMinutes = 10;
    r.numberOfSend = 6;
    r.judgmentCount1 = 1;
    r.judgmentCountIdle = 1;
    r.judgmentCountProcess = 1;
    r.judgmentCountMax = 1;
    r.judgmentCountMin = 1;
    r.judgmentCountAve = 1;
    r.scanJudgmentCount = 1;
    r.gasAlarm.judgmentCount = 1;
    r.calcJudgmentCount = 1;
    r.andJudgmentCount = 1;
    for (int k = 0; k < kRecipeChannels; ++k)
        r.channelMass[k] = qint16(k + 2);
    return r;
}

} // namespace ztx
