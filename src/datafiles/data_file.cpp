#include "datafiles/data_file.h"

#include "datafiles/analog_body.h"
#include "datafiles/data_file_header.h"
#include "datafiles/data_file_texts.h"
#include "datafiles/scan_body.h"
#include "datafiles/trend_body.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace ztx {

void writeDataFile(ArchiveWriter& w, DataFileDocument& doc, const DataFileContext& ctx, QIODevice* device)
{
    writeFileHeader(w, doc);
    switch (doc.measureMode) {
    case 1:
        writeScanData(w, doc, ctx);
        break;
    case 2:
    case 6:
        writeTrendData(w, doc, ctx);
        break;
    case 3:
        writeAnalogData(w, doc, device);
        break;
    default:
        break;
    }
}

ArchiveStatus saveDataFile(const QString& path, DataFileDocument& doc, const DataFileContext& ctx)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return ArchiveStatus::FileError;
    {
        ArchiveWriter w(&file);
        writeDataFile(w, doc, ctx, &file);
        if (!w.flush()) {
            file.cancelWriting();
            return w.status();
        }
    }
    return file.commit() ? ArchiveStatus::Ok : ArchiveStatus::FileError;
}

namespace {

DataFileLoadResult failed(DataFileLoadResult result, DataFileOpenStatus status, const QString& path)
{
    result.status = status;
    if (status == DataFileOpenStatus::NotADataFile)
        result.messages.push_back({QString::fromLatin1(datafile_text::NotADataFile).arg(path),
                                   QString::fromLatin1(datafile_text::FileTypeErrorCaption)});
    else if (status == DataFileOpenStatus::UnexpectedFormat)
        result.messages.push_back({QString::fromLatin1(datafile_text::UnexpectedFormat), QString()});
    return result;
}

DataFileMessage allocationMessage()
{
    return {QString::fromLatin1(datafile_text::AllocationFailed),
            QString::fromLatin1(datafile_text::FileReadingErrorCaption)};
}

} // namespace

DataFileLoadResult loadDataFile(QByteArrayView bytes, DataFileDocument& doc, const DataFileContext& ctx,
                                const QString& path)
{
    DataFileLoadResult result;
    doc.fromFile = true;
    doc.onlyGraphLayout = false;
    if (bytes.isEmpty())
        return failed(std::move(result), DataFileOpenStatus::NotADataFile, path);

    ArchiveReader header(bytes);
    switch (readFileHeader(header, doc)) {
    case HeaderReadResult::NotRecognised:
        return failed(std::move(result), DataFileOpenStatus::NotADataFile, path);
    case HeaderReadResult::Truncated:
        return failed(std::move(result), DataFileOpenStatus::UnexpectedFormat, path);
    case HeaderReadResult::Read:
        break;
    }
    result.signatureAccepted = true;

    qint64 pos = header.position();
    switch (doc.measureMode) {
    case 1:
    case 2:
    case 6: {
        const BodyReadResult body =
            doc.measureMode == 1 ? readScanData(bytes, pos, doc, ctx) : readTrendData(bytes, pos, doc, ctx);
        if (body.formatError)
            return failed(std::move(result), DataFileOpenStatus::UnexpectedFormat, path);
        if (body.allocationFailed)
            result.messages.push_back(allocationMessage());
        break;
    }
    case 3: {
        const AnalogReadResult body = readAnalogData(bytes, pos, doc, ctx);
        if (body.formatError)
            return failed(std::move(result), DataFileOpenStatus::UnexpectedFormat, path);
        if (body.tooManySweeps)
            result.messages.push_back(allocationMessage());
        if (body.abnormalCount)
            result.messages.push_back({QString::fromLatin1(datafile_text::AbnormalCount), QString()});
        break;
    }
    default:
        break;
    }

    applySettingsAfterReading(doc, QFileInfo(path).completeBaseName());
    doc.recipeApplied = true;
    result.status = DataFileOpenStatus::Opened;
    return result;
}

DataFileLoadResult openDataFile(const QString& path, DataFileDocument& doc, const DataFileContext& ctx)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        DataFileLoadResult result;
        result.status = DataFileOpenStatus::CannotOpen;
        return result;
    }
    const qint64 size = file.size();
    if (size <= 0)
        return loadDataFile(QByteArrayView(), doc, ctx, path);
    // A long file is read in place through a mapping; where the file system
    // cannot map, the bytes are read whole.
    if (uchar* mapped = file.map(0, size)) {
        DataFileLoadResult result =
            loadDataFile(QByteArrayView(reinterpret_cast<const char*>(mapped), size), doc, ctx, path);
        file.unmap(mapped);
        return result;
    }
    const QByteArray bytes = file.readAll();
    return loadDataFile(bytes, doc, ctx, path);
}

} // namespace ztx
