#include "datafiles/data_file.h"

#include "datafiles/analog_body.h"
#include "datafiles/data_file_header.h"
#include "datafiles/data_file_texts.h"
#include "datafiles/scan_body.h"
#include "datafiles/trend_body.h"
#include "platform/durable_file.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace ztx {

void writeDataFile(ArchiveWriter& w, DataFileDocument& doc, const DataFileContext& ctx, QIODevice* device)
{
    writeFileHeader(w, doc);
    switch (doc.measureMode) {
    case 1: writeScanData(w, doc, ctx); break;
    case 2:
    case 6: writeTrendData(w, doc, ctx); break;
    case 3: writeAnalogData(w, doc, device); break;
    default: break;
    }
}

namespace {

// Gathers the archive's small writes into large ones: a full store is written
// in chunks of a megabyte, not of the archive's 4096 bytes.
class LargeWriteDevice : public QIODevice
{
public:
    explicit LargeWriteDevice(QFileDevice& file) : file_(file) { buffer_.reserve(Chunk); }
    bool open(OpenMode mode) override { return QIODevice::open(mode | QIODevice::Unbuffered); }
    bool drain()
    {
        if (buffer_.empty())
            return true;
        const bool ok = file_.write(buffer_.data(), qint64(buffer_.size())) == qint64(buffer_.size());
        buffer_.clear();
        return ok && file_.flush();
    }
    bool isSequential() const override { return false; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 n) override
    {
        buffer_.insert(buffer_.end(), data, data + n);
        if (buffer_.size() >= Chunk && !drain())
            return -1;
        return n;
    }

private:
    static constexpr size_t Chunk = 1 << 20;
    QFileDevice& file_;
    std::vector<char> buffer_;
};

} // namespace

ArchiveStatus saveDataFile(const QString& path, DataFileDocument& doc, const DataFileContext& ctx)
{
    if (const int injected = takeFileFault(path, FileFault::Open))
        return injected == ENOSPC ? ArchiveStatus::DiskFull : ArchiveStatus::FileError;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return ArchiveStatus::FileError;
    if (const int injected = takeFileFault(path, FileFault::Write)) {
        file.cancelWriting();
        return injected == ENOSPC ? ArchiveStatus::DiskFull : ArchiveStatus::FileError;
    }
    LargeWriteDevice sink(file);
    sink.open(QIODevice::WriteOnly);
    ArchiveStatus status = ArchiveStatus::Ok;
    {
        ArchiveWriter w(&sink);
        writeDataFile(w, doc, ctx, &sink);
        w.flush();
        status = w.status();
    }
    if (status == ArchiveStatus::Ok && !sink.drain())
        status = file.error() == QFileDevice::ResourceError ? ArchiveStatus::DiskFull : ArchiveStatus::FileError;
    if (status != ArchiveStatus::Ok) {
        file.cancelWriting();
        return status;
    }
    if (!file.commit() || !syncFolder(QFileInfo(path).absolutePath()))
        return ArchiveStatus::FileError;
    return ArchiveStatus::Ok;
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
    case HeaderReadResult::NotRecognised: return failed(std::move(result), DataFileOpenStatus::NotADataFile, path);
    case HeaderReadResult::Truncated: return failed(std::move(result), DataFileOpenStatus::UnexpectedFormat, path);
    case HeaderReadResult::Read: break;
    }
    result.signatureAccepted = true;

    qint64 pos = header.position();
    switch (doc.measureMode) {
    case 1:
    case 2:
    case 6: {
        const BodyReadResult body =
            doc.measureMode == 1 ? readScanData(bytes, pos, doc, ctx) : readTrendData(bytes, pos, doc, ctx);
        result.declaredRecords = body.declaredCount;
        if (body.formatError)
            return failed(std::move(result), DataFileOpenStatus::UnexpectedFormat, path);
        if (body.allocationFailed) {
            result.recordsCut = true;
            result.messages.push_back(allocationMessage());
        }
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
    default: break;
    }

    applySettingsAfterReading(doc, QFileInfo(path).completeBaseName());
    doc.recipeApplied = true;
    result.status = DataFileOpenStatus::Opened;
    return result;
}

bool withFileBytes(const QString& path, const std::function<void(QByteArrayView bytes)>& read)
{
    // Only a regular file is read. The check is made on the opened file,
    // and the open itself never waits: a FIFO without a writer would hold
    // the GUI thread in open() for good, and a device is no data file.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st
    {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    const qint64 size = file.size();
    if (size <= 0) {
        read(QByteArrayView());
        return true;
    }
    if (uchar* mapped = file.map(0, size)) {
        read(QByteArrayView(reinterpret_cast<const char*>(mapped), size));
        file.unmap(mapped);
        return true;
    }
    const QByteArray bytes = file.readAll();
    read(bytes);
    return true;
}

DataFileLoadResult openDataFile(const QString& path, DataFileDocument& doc, const DataFileContext& ctx)
{
    DataFileLoadResult result;
    if (!withFileBytes(path, [&](QByteArrayView bytes) { result = loadDataFile(bytes, doc, ctx, path); }))
        result.status = DataFileOpenStatus::CannotOpen;
    return result;
}

} // namespace ztx
