// Writing files so that a crash or a full disk never leaves a half-written
// settings, recipe or calibration file behind, and so that every failed write
// reaches the caller with a text it can show to the operator.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <span>

namespace ztx {

// Replaces the whole file: the bytes go to a temporary file in the same
// folder, which is synced and renamed over the old file; then the folder is
// synced so the new name survives a power cut. The old file stays untouched
// when anything fails. On failure returns false and, when `error` is given,
// a text naming the file and the reason.
bool writeFileDurably(const QString& path, QByteArrayView bytes, QString* error = nullptr);
// The same with the file's bytes in parts, written one after the other, so
// that a large file made of records kept in memory is not first gathered
// into one copy.
bool writeFileDurably(const QString& path, std::span<const QByteArrayView> parts, QString* error = nullptr);

// Syncs a folder's entries (new, renamed or deleted names) to the disk.
bool syncFolder(const QString& folder, QString* error = nullptr);

// The bytes of a text written through a Windows text-mode stream: every LF
// becomes CR LF, as the system's log writers put their lines on disk.
QByteArray textModeBytes(QByteArrayView text);

// A file opened for appending records one by one. Each append is handed to
// the operating system at once (no buffer in between), so a crash loses at
// most the record being written; with DataSync it is also on the disk when
// append returns. A record that cannot be written whole is taken back out of
// the file where possible, so the next record does not follow a torn one.
class AppendFile
{
public:
    enum class Sync
    {
        Flush,
        DataSync
    };

    AppendFile() = default;
    explicit AppendFile(const QString& path, Sync sync = Sync::Flush) { open(path, sync); }
    ~AppendFile();
    AppendFile(const AppendFile&) = delete;
    AppendFile& operator=(const AppendFile&) = delete;
    AppendFile(AppendFile&& other) noexcept;
    AppendFile& operator=(AppendFile&& other) noexcept;

    // Opens (creating when missing) for appending; other writers may append
    // to the same file meanwhile.
    bool open(const QString& path, Sync sync = Sync::Flush);
    bool isOpen() const { return fd_ >= 0; }
    // False when the operating system reports a failure on closing (a late
    // write error of some file systems).
    bool close();

    // Writes all bytes at the end of the file; false with errorString() set
    // when the file is not open or the bytes could not all be written.
    bool append(QByteArrayView bytes);
    // Writes the bytes over those at offset, for a header field of fixed
    // length that changes while records go on being appended behind it.
    bool overwriteAt(qint64 offset, QByteArrayView bytes);
    // The errno of the last failure (0 when none).
    int errorNumber() const { return errno_; }

    QString path() const { return path_; }
    // The last failure: names the file and the reason ("the disk is full" when
    // there is no space left).
    QString errorString() const { return error_; }
    // The last failure was a full disk or a used-up quota.
    bool diskFull() const;

    // Opens, appends and closes in one step, for writers that keep no file
    // open between records.
    static bool appendOnce(const QString& path, QByteArrayView bytes, QString* error = nullptr,
                           Sync sync = Sync::Flush);

private:
    void fail(const QString& action, int errnum);

    int fd_ = -1;
    int positionalFd_ = -1; // the same file without the append flag, for overwriteAt
    bool regular_ = false;
    Sync sync_ = Sync::Flush;
    QString path_;
    QString error_;
    int errno_ = 0;
};

// The operator-facing reason for an errno value of a failed file operation.
QString fileErrorReason(int errnum);

// Makes a folder with every missing folder above it. True when it exists as
// a folder afterwards; otherwise false and, when `reason` is given, why the
// first level that could not be made failed (a refused parent, a full disk,
// or a file of that name in the way). An injected Open fault of a level's
// path fails that level.
bool makeFolderPath(const QString& folder, QString* reason = nullptr);

// For tests: the next `count` opens (or writes) of files whose path starts
// with `pathPrefix` fail with errnum, as a full disk (ENOSPC) or a refused
// folder (EACCES) would make them. The writers of this file, the whole-file
// data-file save and the CSV writers consult it.
enum class FileFault
{
    Open,
    Write
};
void injectFileFault(const QString& pathPrefix, FileFault what, int errnum, int count = 1);
void clearFileFaults();
// The errno of a fault injected for this path and operation (one use of it
// is taken), or 0 when none is due.
int takeFileFault(const QString& path, FileFault what);

} // namespace ztx
