#include "platform/durable_file.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace ztx {

namespace {

QString quoted(const QString& path)
{
    return QLatin1Char('"') + path + QLatin1Char('"');
}

QString failureText(const QString& action, const QString& path, const QString& reason)
{
    return QStringLiteral("%1 %2: %3").arg(action, quoted(path), reason);
}

void setError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

struct InjectedFault
{
    QString prefix;
    FileFault what;
    int errnum;
    int count;
};

// Only tests fill it, from one thread; an empty list costs one test per call.
std::vector<InjectedFault>& injectedFaults()
{
    static std::vector<InjectedFault> faults;
    return faults;
}

} // namespace

void injectFileFault(const QString& pathPrefix, FileFault what, int errnum, int count)
{
    injectedFaults().push_back({pathPrefix, what, errnum, count});
}

void clearFileFaults()
{
    injectedFaults().clear();
}

int takeFileFault(const QString& path, FileFault what)
{
    std::vector<InjectedFault>& faults = injectedFaults();
    for (auto it = faults.begin(); it != faults.end(); ++it) {
        if (it->what != what || !path.startsWith(it->prefix))
            continue;
        const int errnum = it->errnum;
        if (--it->count <= 0)
            faults.erase(it);
        return errnum;
    }
    return 0;
}

QString fileErrorReason(int errnum)
{
    if (errnum == ENOSPC)
        return QStringLiteral("the disk is full (%1)").arg(qt_error_string(errnum));
    if (errnum == EDQUOT)
        return QStringLiteral("the disk quota is used up (%1)").arg(qt_error_string(errnum));
    return qt_error_string(errnum);
}

bool makeFolderPath(const QString& folder, QString* reason)
{
    const QString clean = QDir::cleanPath(folder);
    // The levels from the top down; the first missing one and all below it are made.
    QStringList levels;
    for (QString at = clean; !at.isEmpty(); at = QFileInfo(at).path()) {
        levels.prepend(at);
        if (QFileInfo(at).path() == at)
            break;
    }
    for (const QString& level : levels) {
        const QFileInfo info(level);
        if (info.isDir())
            continue;
        if (info.exists() || info.isSymLink()) {
            setError(reason, QStringLiteral("%1 is a file, not a folder").arg(quoted(level)));
            return false;
        }
        int errnum = takeFileFault(level, FileFault::Open);
        if (errnum == 0 && ::mkdir(QFile::encodeName(level).constData(), 0777) != 0 && errno != EEXIST)
            errnum = errno;
        if (errnum != 0) {
            setError(reason, failureText(QStringLiteral("Cannot create the folder"), level, fileErrorReason(errnum)));
            return false;
        }
    }
    return QFileInfo(clean).isDir();
}

bool syncFolder(const QString& folder, QString* error)
{
    const QByteArray name = QFile::encodeName(folder.isEmpty() ? QStringLiteral(".") : folder);
    const int fd = ::open(name.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        setError(error, failureText(QStringLiteral("Cannot open the folder"), folder, fileErrorReason(errno)));
        return false;
    }
    bool ok = true;
    if (::fsync(fd) != 0 && errno != EINVAL) {
        // EINVAL: the file system keeps no folder data to sync; nothing to wait for.
        setError(error, failureText(QStringLiteral("Cannot sync the folder"), folder, fileErrorReason(errno)));
        ok = false;
    }
    ::close(fd);
    return ok;
}

bool writeFileDurably(const QString& path, QByteArrayView bytes, QString* error)
{
    return writeFileDurably(path, std::span<const QByteArrayView>(&bytes, 1), error);
}

bool writeFileDurably(const QString& path, std::span<const QByteArrayView> parts, QString* error)
{
    const QString writeAction = QStringLiteral("Cannot write the file");
    if (const int injected = takeFileFault(path, FileFault::Open)) {
        setError(error, failureText(writeAction, path, fileErrorReason(injected)));
        return false;
    }
    QSaveFile file(path);
    // Never write over the old file in place: a failure must leave it whole.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        setError(error, failureText(writeAction, path, file.errorString()));
        return false;
    }
    const int injectedWrite = takeFileFault(path, FileFault::Write);
    for (const QByteArrayView& bytes : parts) {
        qint64 done = 0;
        while (done < bytes.size()) {
            errno = injectedWrite;
            const qint64 n = injectedWrite ? -1 : file.write(bytes.data() + done, bytes.size() - done);
            if (n <= 0) {
                const int errnum = errno;
                setError(error, failureText(writeAction, path, errnum ? fileErrorReason(errnum) : file.errorString()));
                file.cancelWriting();
                return false;
            }
            done += n;
        }
    }
    if (::fsync(file.handle()) != 0) {
        setError(error, failureText(writeAction, path, fileErrorReason(errno)));
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        setError(error, failureText(writeAction, path, file.errorString()));
        return false;
    }
    return syncFolder(QFileInfo(path).absolutePath(), error);
}

QByteArray textModeBytes(QByteArrayView text)
{
    QByteArray out;
    out.reserve(text.size() + text.size() / 16 + 2);
    for (const char c : text) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

AppendFile::~AppendFile()
{
    close();
}

AppendFile::AppendFile(AppendFile&& other) noexcept
    : fd_(other.fd_),
      positionalFd_(other.positionalFd_),
      regular_(other.regular_),
      sync_(other.sync_),
      path_(std::move(other.path_)),
      error_(std::move(other.error_)),
      errno_(other.errno_)
{
    other.fd_ = -1;
    other.positionalFd_ = -1;
}

AppendFile& AppendFile::operator=(AppendFile&& other) noexcept
{
    if (this != &other) {
        close();
        fd_ = other.fd_;
        positionalFd_ = other.positionalFd_;
        regular_ = other.regular_;
        errno_ = other.errno_;
        sync_ = other.sync_;
        path_ = std::move(other.path_);
        error_ = std::move(other.error_);
        other.fd_ = -1;
        other.positionalFd_ = -1;
    }
    return *this;
}

void AppendFile::fail(const QString& action, int errnum)
{
    errno_ = errnum;
    error_ = failureText(action, path_, fileErrorReason(errnum));
}

bool AppendFile::diskFull() const
{
    return errno_ == ENOSPC || errno_ == EDQUOT;
}

bool AppendFile::open(const QString& path, Sync sync)
{
    close();
    path_ = path;
    sync_ = sync;
    error_.clear();
    errno_ = 0;
    if (path.isEmpty()) {
        error_ = QStringLiteral("Cannot open a file without a name for appending");
        return false;
    }
    if (const int injected = takeFileFault(path, FileFault::Open)) {
        fail(QStringLiteral("Cannot open the file for appending"), injected);
        return false;
    }
    const QByteArray name = QFile::encodeName(path);
    do {
        fd_ = ::open(name.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    } while (fd_ < 0 && errno == EINTR);
    if (fd_ < 0) {
        fail(QStringLiteral("Cannot open the file for appending"), errno);
        return false;
    }
    struct stat st
    {};
    regular_ = ::fstat(fd_, &st) == 0 && S_ISREG(st.st_mode);
    return true;
}

bool AppendFile::close()
{
    if (positionalFd_ >= 0) {
        ::close(positionalFd_);
        positionalFd_ = -1;
    }
    if (fd_ < 0)
        return true;
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0 && errno != EINTR) {
        fail(QStringLiteral("Cannot close the file"), errno);
        return false;
    }
    return true;
}

bool AppendFile::append(QByteArrayView bytes)
{
    if (fd_ < 0) {
        error_ = failureText(QStringLiteral("Cannot write to the file"), path_, QStringLiteral("the file is not open"));
        return false;
    }
    // An injected fault lets the first half of the bytes through, as a disk
    // that fills up in the middle of a record does.
    const int injected = takeFileFault(path_, FileFault::Write);

    qint64 done = 0;
    while (done < bytes.size()) {
        ssize_t n = -1;
        if (!injected)
            n = ::write(fd_, bytes.data() + done, size_t(bytes.size() - done));
        else if (done == 0 && bytes.size() > 1)
            n = ::write(fd_, bytes.data(), size_t(bytes.size() / 2));
        else
            errno = injected;
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            const int errnum = n < 0 ? errno : ENOSPC;
            fail(QStringLiteral("Cannot write to the file"), errnum);
            // Take the torn record back out, unless another writer has
            // appended meanwhile (then its record must not be cut). An
            // appending write leaves the file position just behind the
            // bytes it wrote, so the record began `done` bytes before it.
            struct stat now
            {};
            const off_t behind = done > 0 ? ::lseek(fd_, 0, SEEK_CUR) : -1;
            if (regular_ && behind >= done && ::fstat(fd_, &now) == 0 && now.st_size == behind) {
                if (::ftruncate(fd_, behind - off_t(done)) != 0) {
                    // The torn record stays; the readers drop a torn last record.
                }
            }
            return false;
        }
        done += n;
    }
    if (sync_ == Sync::DataSync && regular_ && ::fdatasync(fd_) != 0) {
        fail(QStringLiteral("Cannot write to the file"), errno);
        return false;
    }
    return true;
}

bool AppendFile::overwriteAt(qint64 offset, QByteArrayView bytes)
{
    const QString action = QStringLiteral("Cannot write to the file");
    if (fd_ < 0) {
        error_ = failureText(action, path_, QStringLiteral("the file is not open"));
        return false;
    }
    if (const int injected = takeFileFault(path_, FileFault::Write)) {
        fail(action, injected);
        return false;
    }
    // A positional write on a file opened for appending would land at its
    // end on this system, so it goes through a second descriptor of the
    // same file (reopened through this one, so a rename does not matter)
    // without the append flag, opened at the first overwrite.
    if (positionalFd_ < 0) {
        const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd_);
        do {
            positionalFd_ = ::open(self.constData(), O_WRONLY | O_CLOEXEC);
        } while (positionalFd_ < 0 && errno == EINTR);
        if (positionalFd_ < 0) {
            fail(action, errno);
            return false;
        }
    }
    qint64 done = 0;
    int errnum = 0;
    while (done < bytes.size()) {
        const ssize_t n =
            ::pwrite(positionalFd_, bytes.data() + done, size_t(bytes.size() - done), off_t(offset + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            errnum = n < 0 ? errno : ENOSPC;
            break;
        }
        done += n;
    }
    if (errnum != 0) {
        fail(action, errnum);
        return false;
    }
    if (sync_ == Sync::DataSync && ::fdatasync(fd_) != 0) {
        fail(action, errno);
        return false;
    }
    return true;
}

bool AppendFile::appendOnce(const QString& path, QByteArrayView bytes, QString* error, Sync sync)
{
    AppendFile file;
    const bool ok = file.open(path, sync) && file.append(bytes) && file.close();
    if (!ok)
        setError(error, file.errorString());
    return ok;
}

} // namespace ztx
