// The real program started twice on one program folder.
#include "platform/gui/single_instance.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString kProgram = QStringLiteral(ZTX_BIN_DIR "/PendrixZTX");
const QByteArray kListening = "listening on";

class ProgramStarts : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QFileInfo(kProgram).isExecutable()) << qPrintable(kProgram);
        env_ = QProcessEnvironment::systemEnvironment();
        env_.insert(QStringLiteral("ZTX_HOME"), home_.path());
        env_.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    }

    void TearDown() override
    {
        for (QProcess* p : started_) {
            p->kill();
            p->waitForFinished(5000);
            delete p;
        }
        // The kills leave what a crash leaves; do not leave it behind.
        const QString name = ztx::SingleInstance::serverNameFor(home_.path());
        QLocalServer::removeServer(name);
        QFile::remove(name + QStringLiteral(".lock"));
    }

    QProcess& start(const QStringList& arguments)
    {
        auto* p = new QProcess;
        started_.push_back(p);
        p->setProcessEnvironment(env_);
        p->start(kProgram, arguments);
        return *p;
    }

    // Collects the program's log until it holds needle or the time is up.
    static bool waitForLog(QProcess& p, QByteArray& log, const QByteArray& needle, int ms = 15000)
    {
        QElapsedTimer waited;
        waited.start();
        while (!log.contains(needle) && waited.elapsed() < ms) {
            p.waitForReadyRead(50);
            log += p.readAllStandardError();
            if (p.state() == QProcess::NotRunning) {
                log += p.readAllStandardError();
                break;
            }
        }
        return log.contains(needle);
    }

    QTemporaryDir home_;
    QProcessEnvironment env_;
    std::vector<QProcess*> started_;
};

} // namespace

TEST_F(ProgramStarts, LaterStartHandsOverItsDataFileAndEndsWithZero)
{
    QProcess& running = start({});
    QByteArray runningLog;
    ASSERT_TRUE(waitForLog(running, runningLog, kListening)) << runningLog.constData();

    const QString dataFile = QStringLiteral("/data/2024 run/sensor 01.dat");
    QElapsedTimer took;
    took.start();
    QProcess& later = start({dataFile});
    ASSERT_TRUE(later.waitForFinished(15000));
    EXPECT_LT(took.elapsed(), 10000);
    EXPECT_EQ(later.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(later.exitCode(), 0) << later.readAllStandardError().constData();

    EXPECT_TRUE(waitForLog(running, runningLog, "command line from a later start: " + dataFile.toUtf8()))
        << runningLog.constData();
    EXPECT_EQ(running.state(), QProcess::Running);
}

TEST_F(ProgramStarts, StartAfterACrashRunsAndReceives)
{
    QProcess& crashed = start({});
    QByteArray crashedLog;
    ASSERT_TRUE(waitForLog(crashed, crashedLog, kListening)) << crashedLog.constData();
    crashed.kill();
    ASSERT_TRUE(crashed.waitForFinished(5000));

    QProcess& next = start({});
    QByteArray nextLog;
    ASSERT_TRUE(waitForLog(next, nextLog, kListening)) << nextLog.constData();
    QProcess& later = start({QStringLiteral("RVLT")});
    ASSERT_TRUE(later.waitForFinished(15000));
    EXPECT_EQ(later.exitCode(), 0) << later.readAllStandardError().constData();
    EXPECT_TRUE(waitForLog(next, nextLog, "command line from a later start: RVLT")) << nextLog.constData();
}

// A data file named on the command line that cannot be opened brings a box
// up while the splash still shows; the splash ends two seconds later and the
// box and the program must outlive it.
TEST_F(ProgramStarts, TheBoxOfAMissingFileOutlivesTheSplash)
{
    QProcess& running = start({QStringLiteral("/no/such.ztt")});
    QByteArray log;
    ASSERT_TRUE(waitForLog(running, log, "cannot open")) << log.constData();
    QElapsedTimer waited;
    waited.start();
    while (running.state() == QProcess::Running && waited.elapsed() < 3500)
        running.waitForFinished(100);
    EXPECT_EQ(running.state(), QProcess::Running) << "exit code " << running.exitCode() << "\n"
                                                 << (log + running.readAllStandardError()).constData();
}
