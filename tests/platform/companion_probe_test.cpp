// The companion probe against a real process: a stub program named
// "Kbridge" of this user, started and stopped by the test.
#include "platform/companion_probe.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace ztx;

namespace {

TEST(CompanionProbe, SeesAKbridgeProcessOfThisUserWhileItRuns)
{
    QTemporaryDir dir;
    const QString stub = QDir(dir.path()).filePath(QStringLiteral("Kbridge"));
    ASSERT_TRUE(QFile::copy(QStringLiteral("/bin/sleep"), stub));
    ProcessCompanionProbe probe;
    // Another name is not the companion.
    ProcessCompanionProbe other(QStringLiteral("NoSuchCompanionProgram"));
    EXPECT_FALSE(other.companionRunning());

    QProcess companion;
    companion.start(stub, {QStringLiteral("30")});
    ASSERT_TRUE(companion.waitForStarted());
    EXPECT_TRUE(probe.companionRunning());
    companion.kill();
    companion.waitForFinished();
    EXPECT_FALSE(probe.companionRunning());
}

TEST(CompanionProbe, AProbeThatCannotTellCountsTheCompanionAsRunning)
{
    ProcessCompanionProbe probe(QStringLiteral("Kbridge"), QStringLiteral("/no/such/proc"));
    EXPECT_TRUE(probe.companionRunning());
}

} // namespace
