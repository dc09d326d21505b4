#include "platform/library_loader.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using ztx::LibraryLoader;
using Status = ztx::LibraryLoader::Status;

namespace {

using AddFn = int (*)(int, int);
using RecordFn = void (*)(const char*);
using TextFn = const char* (*)();
using CountFn = int (*)();

const QString kFakeLib = QStringLiteral(ZTX_FAKELIB_PATH);

} // namespace

TEST(LibraryLoader, ResolvesTypedEntryPointsAndCallsReachTheLibrary)
{
    LibraryLoader lib(kFakeLib);
    EXPECT_EQ(lib.status(), Status::NotLoaded);
    ASSERT_TRUE(lib.load()) << qPrintable(lib.errorString());
    EXPECT_EQ(lib.status(), Status::Loaded);
    EXPECT_TRUE(lib.errorString().isEmpty());

    const auto add = lib.resolve<AddFn>("ztx_fake_add");
    RecordFn record = nullptr;
    TextFn lastText = nullptr;
    CountFn count = nullptr;
    ASSERT_TRUE(lib.resolve("ztx_fake_record", record));
    ASSERT_TRUE(lib.resolve("ztx_fake_last_text", lastText));
    ASSERT_TRUE(lib.resolve("ztx_fake_call_count", count));
    ASSERT_NE(add, nullptr);

    const int before = count();
    EXPECT_EQ(add(2, 3), 5);
    record("AoOutputEx ch1");
    EXPECT_STREQ(lastText(), "AoOutputEx ch1");
    EXPECT_EQ(count() - before, 2);
    EXPECT_EQ(lib.status(), Status::Loaded);
    EXPECT_EQ(QFileInfo(lib.fileName()).canonicalFilePath(), QFileInfo(kFakeLib).canonicalFilePath());
}

TEST(LibraryLoader, AMissingLibraryIsAStatusNamingIt)
{
    QTemporaryDir dir;
    const QString missing = dir.filePath("caio.dll");
    LibraryLoader lib(missing);
    EXPECT_FALSE(lib.load());
    EXPECT_EQ(lib.status(), Status::LibraryMissing);
    EXPECT_TRUE(lib.errorString().contains(missing)) << qPrintable(lib.errorString());
    EXPECT_FALSE(lib.isLoaded());
    // Asking for entry points of a missing library is harmless.
    EXPECT_EQ(lib.resolve<AddFn>("AioOpen"), nullptr);
    EXPECT_EQ(lib.status(), Status::LibraryMissing);

    LibraryLoader unnamed;
    EXPECT_FALSE(unnamed.load());
    EXPECT_EQ(unnamed.status(), Status::LibraryMissing);
    EXPECT_FALSE(unnamed.errorString().isEmpty());
}

TEST(LibraryLoader, AMissingEntryPointIsAStatusNamingItAndTheLibrary)
{
    LibraryLoader lib(kFakeLib);
    AddFn add = nullptr;
    AddFn absent = nullptr;
    // Resolving loads the library when needed.
    EXPECT_TRUE(lib.resolve("ztx_fake_add", add));
    EXPECT_FALSE(lib.resolve("AioSetAoRangeAll", absent));
    EXPECT_EQ(absent, nullptr);
    EXPECT_EQ(lib.resolve<AddFn>(""), nullptr);
    EXPECT_EQ(lib.status(), Status::SymbolMissing);
    EXPECT_TRUE(lib.errorString().contains(kFakeLib)) << qPrintable(lib.errorString());
    EXPECT_EQ(lib.missingSymbols(), QStringList({"AioSetAoRangeAll", ""}));
    // What is there still works.
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add(40, 2), 42);
    EXPECT_TRUE(lib.resolve<CountFn>("ztx_fake_call_count"));
    EXPECT_EQ(lib.status(), Status::SymbolMissing);

    EXPECT_TRUE(lib.unload());
    EXPECT_EQ(lib.status(), Status::NotLoaded);
    EXPECT_TRUE(lib.missingSymbols().isEmpty());
}

TEST(LibraryLoader, FindsTheLibraryByAWindowsOrBareName)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QFile::copy(kFakeLib, dir.filePath("libZtxFake.so")));
    // The settings name a Windows library; the Linux file is "lib" + name + ".so".
    for (const char* name : {"ZtxFake.dll", "ZtxFake.DLL", "ZtxFake", "libZtxFake.so"}) {
        LibraryLoader lib;
        ASSERT_TRUE(lib.load(dir.filePath(QString::fromLatin1(name)))) << name << " " << qPrintable(lib.errorString());
        const auto add = lib.resolve<AddFn>("ztx_fake_add");
        ASSERT_NE(add, nullptr) << name;
        EXPECT_EQ(add(1, 1), 2);
    }
}
