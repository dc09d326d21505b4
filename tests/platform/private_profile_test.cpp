#include "platform/private_profile.h"

#include "common/temp_home.h"

#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QFileInfo>
#include <QThread>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

using namespace ztx;

namespace {

// A settings file the way people edit them by hand: odd case, blanks,
// duplicates, quotes, comments, bad lines and Japanese texts.
const QByteArray kSample = "; settings\r\n"
                           "orphan=before any section\r\n"
                           "[General]\r\n"
                           "Name=PendrixZTX\r\n"
                           "  Spaced   =   value with blanks   \r\n"
                           "Quoted=\"  kept inside  \"\r\n"
                           "Single='abc'\r\n"
                           "HalfQuote=\"abc\r\n"
                           "Mismatch=\"abc'\r\n"
                           "LoneQuote=\"\r\n"
                           "EmptyQuotes=\"\"\r\n"
                           "Empty=\r\n"
                           "Dup=first\r\n"
                           "DUP=second\r\n"
                           "Eq=a=b\r\n"
                           "this line has no equals sign\r\n"
                           "=no key\r\n"
                           "[broken section\r\n"
                           "; Commented=1\r\n"
                           "Tab\t=\tx\t\r\n"
                           "\r\n"
                           "[general]\r\n"
                           "Name=second section\r\n"
                           "OnlyInSecond=1\r\n"
                           "[ Padded ]\r\n"
                           "k=padded\r\n"
                           "[Numbers]\r\n"
                           "Plain=42\r\n"
                           "Negative=-5\r\n"
                           "Plus=+7\r\n"
                           "Trailing=12abc\r\n"
                           "Letters=abc\r\n"
                           "Hex=0x10\r\n"
                           "Blank=\r\n"
                           "QuotedInt=\" 33\"\r\n"
                           "SignSpace=- 5\r\n"
                           "Wrap=4294967297\r\n"
                           "WrapNeg=-4294967297\r\n"
                           "Long=000000000000000000000000000001\r\n"
                           "Big=2147483648\r\n"
                           "[Japanese]\r\n"
                           // "表示" (0x95 0x5C: a backslash as second byte) and "ソフト".
                           "\x95\\\x8e\xa6=\x83\x5c\x83\x74\x83\x67\r\n"
                           // "ア" (0x83 0x41) and "ヂ" (0x83 0x61): differ only in an ASCII-letter second byte.
                           "\x83\x41=upper\r\n"
                           "\x83\x61=lower\r\n"
                           // Section name whose second byte is ']' ("ゾ" is 0x83 0x5D).
                           "[\x83\x5d]\r\n"
                           "k=zo\r\n"
                           "[LF]\n"
                           "unix=yes\n"
                           "last=no newline";

struct ReadCase
{
    const char* section;
    const char* key;
    const char* def;
    int bufferSize;
    QByteArray expected;
};

class ProfileRead : public ::testing::TestWithParam<ReadCase>
{};

TEST_P(ProfileRead, GetPrivateProfileString)
{
    const ReadCase& c = GetParam();
    const PrivateProfileFile p = PrivateProfileFile::fromBytes(kSample);
    EXPECT_EQ(p.getString(c.section, c.key, c.def, c.bufferSize), c.expected) << "[" << c.section << "] " << c.key;

    // The free function reads the same file the same way.
    TempHome home;
    home.write("s.ini", kSample);
    EXPECT_EQ(GetPrivateProfileString(c.section, c.key, c.def, c.bufferSize, home.file("s.ini")), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileRead,
    ::testing::Values(ReadCase{"General", "Name", "d", 256, "PendrixZTX"},
                      ReadCase{"GENERAL", "name", "d", 256, "PendrixZTX"},          // case of section and key
                      ReadCase{"  General ", " Name ", "d", 256, "PendrixZTX"},     // blanks of the query ignored
                      ReadCase{"General", "Spaced", "d", 256, "value with blanks"}, // blanks around '=' and value
                      ReadCase{"General", "Quoted", "d", 256, "  kept inside  "},   // one pair of quotes stripped
                      ReadCase{"General", "Single", "d", 256, "abc"},               // single quotes too
                      ReadCase{"General", "HalfQuote", "d", 256, "\"abc"},          // unmatched quote kept
                      ReadCase{"General", "Mismatch", "d", 256, "\"abc'"},
                      ReadCase{"General", "LoneQuote", "d", 256, "\""},
                      ReadCase{"General", "EmptyQuotes", "d", 256, ""},
                      ReadCase{"General", "Empty", "d", 256, ""},         // present but empty: not the default
                      ReadCase{"General", "Dup", "d", 256, "first"},      // first key wins
                      ReadCase{"General", "Eq", "d", 256, "a=b"},         // split at the first '='
                      ReadCase{"General", "OnlyInSecond", "d", 256, "d"}, // first section wins
                      ReadCase{"General", "Tab", "d", 256, "x"},          // bad lines do not stop parsing
                      ReadCase{"General", "Commented", "d", 256, "d"},    // comment is no key
                      ReadCase{"General", "; Commented", "d", 256, "d"},
                      ReadCase{"General", "this line has no equals sign", "d", 256, "d"},
                      ReadCase{"General", "orphan", "d", 256, "d"},              // keys before any section unreachable
                      ReadCase{"Padded", "k", "d", 256, "padded"},               // blanks inside the brackets
                      ReadCase{"General", "Missing", "default", 256, "default"}, // missing key
                      ReadCase{"Nowhere", "Name", "default", 256, "default"},    // missing section
                      ReadCase{"Nowhere", "Name", "def   ", 256, "def"}, // trailing blanks of the default dropped
                      ReadCase{"Nowhere", "Name", "  def", 256, "  def"},
                      ReadCase{"General", "Name", "d", 5, "Pend"}, // truncated to bufferSize-1
                      ReadCase{"General", "Name", "d", 1, ""}, ReadCase{"General", "Name", "d", 0, ""},
                      ReadCase{"General", "Quoted", "d", 6, "  kep"},   // quotes stripped before truncation
                      ReadCase{"Nowhere", "Name", "default", 4, "def"}, // the default is truncated too
                      ReadCase{"Japanese", "\x95\\\x8e\xa6", "d", 256, "\x83\x5c\x83\x74\x83\x67"},
                      ReadCase{"Japanese", "\x83\x41", "d", 256, "upper"}, // second bytes never case-folded
                      ReadCase{"Japanese", "\x83\x61", "d", 256, "lower"}, ReadCase{"\x83\x5d", "k", "d", 256, "zo"},
                      ReadCase{"Japanese", "\x95\\\x8e\xa6", "d", 4, "\x83\x5c\x83"}, // bytes: cut where the field ends
                      ReadCase{"lf", "UNIX", "d", 256, "yes"},                        // LF-only lines
                      ReadCase{"LF", "last", "d", 256, "no newline"}));

struct IntCase
{
    const char* key;
    int def;
    int expected;
};

class ProfileInt : public ::testing::TestWithParam<IntCase>
{};

TEST_P(ProfileInt, GetPrivateProfileInt)
{
    const IntCase& c = GetParam();
    const PrivateProfileFile p = PrivateProfileFile::fromBytes(kSample);
    EXPECT_EQ(p.getInt("numbers", c.key, c.def), c.expected) << c.key;
}

INSTANTIATE_TEST_SUITE_P(Cases, ProfileInt,
                         ::testing::Values(IntCase{"Plain", 9, 42}, IntCase{"Negative", 9, -5}, IntCase{"Plus", 9, 7},
                                           IntCase{"Trailing", 9, 12}, // leading digits
                                           IntCase{"Letters", 9, 0},   // no digits: 0, not the default
                                           IntCase{"Hex", 9, 0},       // decimal only
                                           IntCase{"Blank", 9, 9},     // empty value: the default
                                           IntCase{"Missing", 9, 9},
                                           IntCase{"QuotedInt", 9, 33}, // quotes stripped, blank skipped
                                           IntCase{"SignSpace", 9, 0},
                                           IntCase{"Wrap", 9, 1}, // 32-bit wrap as on Windows
                                           IntCase{"WrapNeg", 9, -1}, IntCase{"Long", 9, 0}, // read through 30 bytes
                                           IntCase{"Big", 9, -2147483647 - 1}));

TEST(PrivateProfile, MissingFileReadsAsEmpty)
{
    TempHome home;
    const QString file = home.file("none.ini");
    EXPECT_EQ(GetPrivateProfileString("A", "k", "dflt", 64, file), "dflt");
    EXPECT_EQ(GetPrivateProfileInt("A", "k", 17, file), 17);
    EXPECT_FALSE(PrivateProfileFile::load(file).hasSection("A"));
}

TEST(PrivateProfile, KeysAndSections)
{
    const PrivateProfileFile p = PrivateProfileFile::fromBytes(kSample);
    EXPECT_TRUE(p.hasSection("general"));
    EXPECT_FALSE(p.hasSection("broken section"));
    EXPECT_TRUE(p.hasKey("General", "empty"));
    EXPECT_FALSE(p.hasKey("General", "Commented"));
    const std::vector<QByteArray> keys = p.keys("LF");
    EXPECT_EQ(keys, (std::vector<QByteArray>{"unix", "last"}));
    const std::vector<QByteArray> general = p.keys("General");
    EXPECT_EQ(std::count(general.begin(), general.end(), QByteArray("Dup")), 1);
    EXPECT_EQ(std::count(general.begin(), general.end(), QByteArray("DUP")), 0);
}

// --- writing ---------------------------------------------------------------

const QByteArray kWriteBase = "; header comment\r\n"
                              "[A]\r\n"
                              "one=1\r\n"
                              "; about two\r\n"
                              "Two = 2\r\n"
                              "free text line\r\n"
                              "\r\n"
                              "[B]\r\n"
                              "x=\x95\\\r\n"
                              "[a]\r\n"
                              "one=dup\r\n";

struct WriteCase
{
    const char* name;
    const char* section;
    const char* key;
    std::optional<QByteArray> value;
    QByteArray expected;
};

class ProfileWrite : public ::testing::TestWithParam<WriteCase>
{};

TEST_P(ProfileWrite, WritePrivateProfileString)
{
    const WriteCase& c = GetParam();
    TempHome home;
    home.write("w.ini", kWriteBase);
    std::optional<QByteArrayView> value;
    if (c.value)
        value = QByteArrayView(*c.value);
    ASSERT_TRUE(WritePrivateProfileString(c.section, c.key, value, home.file("w.ini")));
    EXPECT_EQ(home.read("w.ini"), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileWrite,
    ::testing::Values(WriteCase{"ChangeKeepsEverythingElse", "A", "one", QByteArray("11"),
                                "; header comment\r\n[A]\r\none=11\r\n; about two\r\nTwo = 2\r\nfree text line\r\n\r\n"
                                "[B]\r\nx=\x95\\\r\n[a]\r\none=dup\r\n"},
                      WriteCase{"ChangeKeepsSpellingOfKey", "a", "TWO", QByteArray("22"),
                                "; header comment\r\n[A]\r\none=1\r\n; about two\r\nTwo=22\r\nfree text line\r\n\r\n"
                                "[B]\r\nx=\x95\\\r\n[a]\r\none=dup\r\n"},
                      WriteCase{
                          "NewKeyBeforeTrailingBlankLines", "A", "three", QByteArray("3"),
                          "; header comment\r\n[A]\r\none=1\r\n; about two\r\nTwo = 2\r\nfree text line\r\nthree=3\r\n"
                          "\r\n[B]\r\nx=\x95\\\r\n[a]\r\none=dup\r\n"},
                      WriteCase{"NewKeyAtEndOfLastSection", "B", "y", QByteArray("\x83\x5c"),
                                "; header comment\r\n[A]\r\none=1\r\n; about two\r\nTwo = 2\r\nfree text line\r\n\r\n"
                                "[B]\r\nx=\x95\\\r\ny=\x83\x5c\r\n[a]\r\none=dup\r\n"},
                      WriteCase{"NewSectionAtFileEnd", "C", "k", QByteArray("v"),
                                "; header comment\r\n[A]\r\none=1\r\n; about two\r\nTwo = 2\r\nfree text line\r\n\r\n"
                                "[B]\r\nx=\x95\\\r\n[a]\r\none=dup\r\n[C]\r\nk=v\r\n"},
                      WriteCase{"DeleteKey", "A", "Two", std::nullopt,
                                "; header comment\r\n[A]\r\none=1\r\n; about two\r\nfree text line\r\n\r\n"
                                "[B]\r\nx=\x95\\\r\n[a]\r\none=dup\r\n"},
                      WriteCase{"DeleteMissingKeyChangesNothing", "A", "nope", std::nullopt, kWriteBase},
                      WriteCase{"SameValueChangesNothing", "A", "Two", QByteArray("2"), kWriteBase},
                      WriteCase{"LeadingBlanksOfValueDropped", "B", "x", QByteArray("  new"),
                                "; header comment\r\n[A]\r\none=1\r\n; about two\r\nTwo = 2\r\nfree text line\r\n\r\n"
                                "[B]\r\nx=new\r\n[a]\r\none=dup\r\n"},
                      WriteCase{"LineBreakEndsTheValue", "B", "x", QByteArray("v\r\n[Evil]\r\nk=1"),
                                "; header comment\r\n[A]\r\none=1\r\n; about two\r\nTwo = 2\r\nfree text line\r\n\r\n"
                                "[B]\r\nx=v\r\n[a]\r\none=dup\r\n"}),
    [](const ::testing::TestParamInfo<WriteCase>& info) { return std::string(info.param.name); });

TEST(PrivateProfile, DeletedKeyReadsAsMissingEvenWithDuplicates)
{
    TempHome home;
    home.write("dup.ini", "[S]\r\nk=1\r\nkeep=2\r\nK=3\r\n[s]\r\nk=4\r\n");
    ASSERT_TRUE(WritePrivateProfileString("s", "k", std::nullopt, home.file("dup.ini")));
    EXPECT_EQ(home.read("dup.ini"), "[S]\r\nkeep=2\r\n[s]\r\nk=4\r\n");
    EXPECT_EQ(GetPrivateProfileString("S", "k", "gone", 16, home.file("dup.ini")), "gone");
}

TEST(PrivateProfile, LfFileIsWrittenBackWithCrLf)
{
    TempHome home;
    home.write("lf.ini", "[S]\nk=1\nother=2");
    ASSERT_TRUE(WritePrivateProfileString("S", "k", QByteArrayView("9"), home.file("lf.ini")));
    EXPECT_EQ(home.read("lf.ini"), "[S]\r\nk=9\r\nother=2\r\n");
}

TEST(PrivateProfile, WriteCreatesMissingFileButDeleteDoesNot)
{
    TempHome home;
    EXPECT_TRUE(WritePrivateProfileString("S", "k", std::nullopt, home.file("n.ini")));
    EXPECT_FALSE(QFile::exists(home.file("n.ini")));
    ASSERT_TRUE(WritePrivateProfileString("S", "k", QByteArrayView("v"), home.file("n.ini")));
    EXPECT_EQ(home.read("n.ini"), "[S]\r\nk=v\r\n");
}

TEST(PrivateProfile, WrittenValuesReadBack)
{
    TempHome home;
    const QString file = home.file("r.ini");
    const std::vector<std::pair<QByteArray, QByteArray>> values = {
        {"Plain", "abc"}, {"Japanese", "\x95\\\x8e\xa6\x5c"}, {"Number", "-123"}, {"Empty", ""}};
    for (const auto& [key, value] : values)
        ASSERT_TRUE(WritePrivateProfileString("Sec", key, QByteArrayView(value), file));
    for (const auto& [key, value] : values)
        EXPECT_EQ(GetPrivateProfileString("sec", key, "d", 256, file), value) << key.constData();
    EXPECT_EQ(GetPrivateProfileInt("Sec", "Number", 0, file), -123);
}

TEST(PrivateProfile, KeysThatCannotBeStoredAreRefused)
{
    TempHome home;
    home.write("k.ini", kWriteBase);
    const QString file = home.file("k.ini");
    for (const char* key : {"", "   ", "a=b", "[x", ";c", "a\nb"})
        EXPECT_FALSE(WritePrivateProfileString("A", key, QByteArrayView("v"), file)) << key;
    EXPECT_FALSE(WritePrivateProfileString("A\r\nB", "k", QByteArrayView("v"), file));
    EXPECT_EQ(home.read("k.ini"), kWriteBase);
}

TEST(PrivateProfile, DeleteSectionTakesOnlyTheFirst)
{
    TempHome home;
    home.write("d.ini", kWriteBase);
    ASSERT_TRUE(DeletePrivateProfileSection("a", home.file("d.ini")));
    EXPECT_EQ(home.read("d.ini"), "; header comment\r\n[B]\r\nx=\x95\\\r\n[a]\r\none=dup\r\n");
    EXPECT_EQ(GetPrivateProfileString("A", "one", "d", 64, home.file("d.ini")), "dup");
    ASSERT_TRUE(DeletePrivateProfileSection("Missing", home.file("d.ini")));
    EXPECT_EQ(home.read("d.ini"), "; header comment\r\n[B]\r\nx=\x95\\\r\n[a]\r\none=dup\r\n");
}

TEST(PrivateProfile, SnapshotChangesInMemoryUntilSaved)
{
    TempHome home;
    home.write("m.ini", kWriteBase);
    PrivateProfileFile p = PrivateProfileFile::load(home.file("m.ini"));
    p.setString("A", "one", QByteArrayView("x"));
    p.setString("New", "k", QByteArrayView("\"  q  \""));
    EXPECT_EQ(p.getString("A", "one", "d"), "x");
    EXPECT_EQ(p.getString("new", "K", "d"), "  q  ");
    EXPECT_EQ(home.read("m.ini"), kWriteBase);
    ASSERT_TRUE(p.save(home.file("m.ini")));
    EXPECT_EQ(home.read("m.ini"), p.toBytes());
    EXPECT_EQ(GetPrivateProfileString("A", "one", "d", 64, home.file("m.ini")), "x");
}

TEST(PrivateProfile, WriteIntoMissingFolderFails)
{
    TempHome home;
    EXPECT_FALSE(WritePrivateProfileString("S", "k", QByteArrayView("v"), home.file("missing/w.ini")));
}

TEST(PrivateProfile, FolderWithoutWriteRightKeepsOldFile)
{
    TempHome home;
    ASSERT_TRUE(QDir(home.path()).mkdir("ro"));
    home.write("ro/w.ini", kWriteBase);
    const QString folder = home.file("ro");
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    if (QFileInfo(folder).isWritable()) {
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        GTEST_SKIP() << "running with rights that ignore folder permissions";
    }
    EXPECT_FALSE(WritePrivateProfileString("A", "one", QByteArrayView("2"), home.file("ro/w.ini")));
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(home.read("ro/w.ini"), kWriteBase);
}

TEST(PrivateProfile, UnreadableFileIsNeverReplaced)
{
    TempHome home;
    home.write("u.ini", kWriteBase);
    const QString file = home.file("u.ini");
    QFile::setPermissions(file, QFileDevice::WriteOwner);
    QFile probe(file);
    if (probe.open(QIODevice::ReadOnly)) {
        QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        GTEST_SKIP() << "running with rights that ignore file permissions";
    }
    EXPECT_FALSE(WritePrivateProfileString("A", "one", QByteArrayView("2"), file));
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(home.read("u.ini"), kWriteBase);
}

TEST(PrivateProfile, WritesFromSeveralThreadsAreAllKept)
{
    TempHome home;
    const QString file = home.file("t.ini");
    std::vector<std::unique_ptr<QThread>> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back(QThread::create([t, file] {
            for (int i = 0; i < 10; ++i) {
                const QByteArray key = "k" + QByteArray::number(t) + "_" + QByteArray::number(i);
                WritePrivateProfileString("S", key, QByteArrayView(key), file);
            }
        }));
        threads.back()->start();
    }
    for (auto& t : threads)
        t->wait();
    const PrivateProfileFile p = PrivateProfileFile::load(file);
    EXPECT_EQ(p.keys("S").size(), 40u);
    EXPECT_EQ(p.getString("S", "k3_9", "d"), "k3_9");
}

TEST(PrivateProfile, ManyKeysWrittenToAFileReadAsKeyByKeyWritesAndAnUnchangedBatchLeavesTheFile)
{
    TempHome home;
    const std::vector<std::pair<QByteArray, QByteArray>> values = {
        {"b", "2"}, {"new1", "x"}, {"A", "1"}, {"NEW1", "y"}, {"bad=key", "z"}};
    for (const QByteArray start : {QByteArray(), QByteArray("[S]\r\na=0\r\nb=2\r\n\r\n[T]\r\nk=v\r\n")}) {
        home.write("one.ini", start);
        home.write("many.ini", start);
        bool allStored = true;
        for (const auto& [k, v] : values)
            allStored = WritePrivateProfileString("S", k, QByteArrayView(v), home.file("one.ini")) && allStored;
        EXPECT_FALSE(allStored);
        EXPECT_FALSE(WritePrivateProfileStrings("S", values, home.file("many.ini"))) << "a key that cannot be stored";
        EXPECT_EQ(home.read("many.ini"), home.read("one.ini")) << start.toStdString();
    }
    // Values the file holds already change nothing: it is not rewritten
    // (which would give its lines CR LF ends).
    home.write("lf.ini", "[S]\nb=2\nA=1\n");
    EXPECT_TRUE(WritePrivateProfileStrings("S", {{"B", "2"}, {"a", "1"}}, home.file("lf.ini")));
    EXPECT_EQ(home.read("lf.ini"), "[S]\nb=2\nA=1\n");
}

} // namespace

TEST(PrivateProfile, ManyKeysAtOnceReadAsKeyByKeyWrites)
{
    const std::vector<std::pair<QByteArray, QByteArray>> values = {
        {"b", "2"}, {"new1", "x"}, {"A", "1"}, {"new2", " padded "}, {"NEW1", "y"}, {"bad=key", "z"}};
    const QByteArray starts[] = {
        "",
        "[S]\r\na=0\r\nb=2\r\n\r\n[T]\r\nk=v\r\n",
        "; comment\r\n[s]\r\n  A = old \r\n\r\n\r\n[U]\r\n",
    };
    for (const QByteArray& start : starts) {
        PrivateProfileFile one = PrivateProfileFile::fromBytes(start);
        PrivateProfileFile many = PrivateProfileFile::fromBytes(start);
        for (const auto& [k, v] : values)
            one.setString("S", k, QByteArrayView(v));
        many.setStrings("S", values);
        EXPECT_EQ(many.toBytes(), one.toBytes()) << start.toStdString();
        EXPECT_EQ(many.getString("S", "new1", ""), "y");
    }
}
