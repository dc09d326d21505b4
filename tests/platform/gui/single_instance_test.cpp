#include "common/event_pump.h"
#include "platform/gui/single_instance.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStringList>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <thread>

using ztx::SingleInstance;

namespace {

// The later start blocks while it hands over, as it does before its event
// loop runs; the running one needs its event loop meanwhile, so the hand-over
// runs on a thread of its own.
bool forwardWhileRunning(const SingleInstance& later, const QString& text)
{
    std::atomic<int> result{-1};
    std::thread start([&] { result = later.forward(text, 3000) ? 1 : 0; });
    pumpUntil([&] { return result != -1; }, 6000);
    start.join();
    return result == 1;
}

// What a crashed workstation leaves: a socket file nobody listens on.
void leaveDeadSocket(const QString& path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray bytes = path.toLocal8Bit();
    ASSERT_LT(size_t(bytes.size()), sizeof(address.sun_path));
    std::memcpy(address.sun_path, bytes.constData(), size_t(bytes.size()));
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    ::close(fd);
}

QByteArray frame(quint32 length, const QByteArray& body)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian<quint32>(length, bytes.data());
    return bytes + body;
}

} // namespace

class SingleInstanceTest : public ::testing::Test
{
protected:
    void record(SingleInstance& running)
    {
        QObject::connect(&running, &SingleInstance::received, &running, [this](const QString& t) { got << t; });
    }

    QTemporaryDir folder;
    QStringList got;
};

TEST_F(SingleInstanceTest, SecondStartHandsItsCommandLineToTheRunningOne)
{
    SingleInstance running(folder.path());
    record(running);
    ASSERT_TRUE(running.tryBecomePrimary());
    EXPECT_TRUE(running.isPrimary());
    EXPECT_TRUE(running.isListening());

    SingleInstance later(folder.path());
    EXPECT_FALSE(later.tryBecomePrimary());
    EXPECT_FALSE(later.isPrimary());
    const QString path = QStringLiteral("/data/run 01/ガス分析 001.dat");
    EXPECT_TRUE(forwardWhileRunning(later, path));
    EXPECT_TRUE(forwardWhileRunning(later, QString()));
    EXPECT_TRUE(pumpUntil([&] { return got.size() == 2; }));
    EXPECT_EQ(got, (QStringList{path, QString()}));
    // The running workstation never hands over to itself.
    EXPECT_FALSE(running.forward(path));
}

TEST_F(SingleInstanceTest, LongTextArrivesWholeAndTooLongIsRefused)
{
    SingleInstance running(folder.path());
    record(running);
    ASSERT_TRUE(running.tryBecomePrimary());
    SingleInstance later(folder.path());
    ASSERT_FALSE(later.tryBecomePrimary());

    // Three bytes a character: 65,535 bytes, just under the limit, in many reads.
    QString longest;
    for (int i = 0; i < 21845; ++i)
        longest += QChar(0x3042 + i % 80);
    ASSERT_EQ(longest.toUtf8().size(), 65535);
    EXPECT_TRUE(forwardWhileRunning(later, longest));
    EXPECT_FALSE(forwardWhileRunning(later, longest + QStringLiteral("ab")));
    EXPECT_TRUE(pumpUntil([&] { return !got.isEmpty(); }));
    pumpFor(30);
    ASSERT_EQ(got.size(), 1);
    EXPECT_EQ(got.front(), longest);
}

TEST_F(SingleInstanceTest, ProgramFoldersAreKeptApartAndNamedByTheirCanonicalPath)
{
    QTemporaryDir other;
    const QString link = QDir(other.path()).filePath(QStringLiteral("link"));
    ASSERT_TRUE(QFile::link(folder.path(), link));
    const QString name = SingleInstance::serverNameFor(folder.path());
    EXPECT_EQ(SingleInstance::serverNameFor(folder.path() + QStringLiteral("/.")), name);
    EXPECT_EQ(SingleInstance::serverNameFor(link), name);
    EXPECT_NE(SingleInstance::serverNameFor(other.path()), name);
    EXPECT_TRUE(QFileInfo(name).isAbsolute());

    SingleInstance first(folder.path());
    SingleInstance elsewhere(other.path());
    SingleInstance throughLink(link);
    EXPECT_TRUE(first.tryBecomePrimary());
    EXPECT_TRUE(elsewhere.tryBecomePrimary());
    EXPECT_FALSE(throughLink.tryBecomePrimary());
}

TEST_F(SingleInstanceTest, SocketLeftByACrashIsCleanedAway)
{
    const QString name = SingleInstance::serverNameFor(folder.path());
    leaveDeadSocket(name);
    ASSERT_TRUE(QFileInfo::exists(name));
    {
        // The fault the cleaning mends: nobody could listen there otherwise.
        QLocalServer plain;
        ASSERT_FALSE(plain.listen(name));
    }
    SingleInstance running(folder.path());
    record(running);
    ASSERT_TRUE(running.tryBecomePrimary());
    EXPECT_TRUE(running.isListening());
    SingleInstance later(folder.path());
    ASSERT_FALSE(later.tryBecomePrimary());
    EXPECT_TRUE(forwardWhileRunning(later, QStringLiteral("after the crash")));
    EXPECT_TRUE(pumpUntil([&] { return got.size() == 1; }));
}

TEST_F(SingleInstanceTest, EndedWorkstationFreesTheProgramFolder)
{
    {
        SingleInstance running(folder.path());
        ASSERT_TRUE(running.tryBecomePrimary());
    }
    SingleInstance next(folder.path());
    EXPECT_TRUE(next.tryBecomePrimary());
    EXPECT_TRUE(next.isListening());
}

TEST_F(SingleInstanceTest, MalformedOrStalledHandOversAreDroppedAndLaterOnesStillWork)
{
    SingleInstance running(folder.path());
    record(running);
    running.setReceiveTimeout(50);
    ASSERT_TRUE(running.tryBecomePrimary());

    struct Case
    {
        const char* what;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"length beyond the limit", frame(70000, QByteArray(100, 'x'))},
        {"more bytes than announced", frame(3, "abcdef")},
        {"stalls after part of the text", frame(10, "abc")},
        {"stalls inside the length", QByteArray("\x05\x00", 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QLocalSocket client;
        client.connectToServer(running.serverName());
        ASSERT_TRUE(client.waitForConnected(1000));
        client.write(c.bytes);
        client.flush();
        EXPECT_TRUE(pumpUntil([&] { return client.state() == QLocalSocket::UnconnectedState; }));
        EXPECT_EQ(client.bytesAvailable(), 0);
    }
    EXPECT_TRUE(got.isEmpty());

    SingleInstance later(folder.path());
    ASSERT_FALSE(later.tryBecomePrimary());
    EXPECT_TRUE(forwardWhileRunning(later, QStringLiteral("fine")));
    EXPECT_TRUE(pumpUntil([&] { return got == QStringList{QStringLiteral("fine")}; }));
}
