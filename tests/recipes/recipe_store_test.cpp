#include "recipes/recipe_store.h"

#include "common/file_size_limit.h"
#include "common/temp_home.h"

#include <QDir>
#include <gtest/gtest.h>

#include <cstring>

using namespace ztx;

namespace {

// A recipe that tells its slot by its name and a few numbers.
RecipeRecord tagged(int slot)
{
    RecipeRecord r = emptyRecipeRecord();
    r.setName("Recipe " + QByteArray::number(slot));
    r.mode = qint8(1 + slot % 6);
    r.scanFirstMass = qint16(slot);
    r.run.semGain = slot * 1000;
    return r;
}

// A recipe file of `count` tagged records, record i tagged with `tagOf(i)`.
QByteArray fileOf(int count, int (*tagOf)(int))
{
    QByteArray bytes;
    for (int i = 0; i < count; ++i)
        bytes += recipeRecordBytes(tagged(tagOf(i)));
    return bytes;
}

bool sameRecord(const RecipeRecord& a, const RecipeRecord& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

int fileSlot(int recordIndex)
{
    return recordIndex < 60 ? recordIndex : recordIndex + 40;
}

} // namespace

TEST(RecipeStore, SavesTheUserSlotsOnlyByteForByte)
{
    for (const bool inspection : {false, true}) {
        RecipeStore store(inspection);
        for (int s = 0; s < RecipeStore::kTableSlots; ++s)
            store[s] = tagged(s);
        const QByteArray bytes = store.fileBytes();
        ASSERT_EQ(bytes.size(), inspection ? 43065600 : 2691600);
        const int records = int(bytes.size() / kRecipeRecordSize);
        for (int i = 0; i < records; ++i) {
            // Slots 0..59, then 100..999: no default slot, no working slot.
            ASSERT_EQ(bytes.mid(qsizetype(i) * kRecipeRecordSize, kRecipeRecordSize),
                      recipeRecordBytes(tagged(fileSlot(i))))
                << "record " << i;
        }
    }
}

TEST(RecipeStore, FilesOfEveryRecordCountAreReadIntoTheirSlots)
{
    struct Case
    {
        int records;
        bool inspection;
        int lastFilledSlot; // -1: none
        int kept;
    };
    const Case cases[] = {
        {0, false, -1, 0},     {1, false, 0, 0},   {60, false, 59, 0},  {75, false, 59, 15},
        {960, false, 59, 900}, {75, true, 114, 0}, {960, true, 999, 0}, {30, true, 29, 0},
    };
    for (const Case& c : cases) {
        RecipeStore store(c.inspection);
        ASSERT_EQ(store.loadBytes(fileOf(c.records, fileSlot)), RecipeStore::LoadResult::Loaded);
        for (int s = 0; s < 1000; ++s) {
            const bool filled = s <= c.lastFilledSlot && (s < 60 || s >= 100);
            EXPECT_TRUE(sameRecord(store[s], filled ? tagged(s) : emptyRecipeRecord()))
                << c.records << " records, slot " << s;
            if (HasFailure())
                return;
        }
        EXPECT_EQ(store.keptRecordCount(), c.kept) << c.records;
    }
}

TEST(RecipeStore, RecordsTheModeDoesNotListSurviveASave)
{
    // An inspection installation's file, opened once without inspection mode.
    const QByteArray original = fileOf(960, fileSlot);
    RecipeStore store(false);
    ASSERT_EQ(store.loadBytes(original), RecipeStore::LoadResult::Loaded);
    store[5].setName("edited");
    store[store.workingSlot()] = tagged(4242); // the working slot is not stored
    QByteArray expected = original;
    expected.replace(5 * kRecipeRecordSize, kRecipeRecordSize, recipeRecordBytes(store[5]));
    EXPECT_EQ(store.fileBytes(), expected);

    // Switching inspection mode on lists the kept records again.
    store.setInspectionMode(true);
    EXPECT_EQ(recipeRecordBytes(store[100]), recipeRecordBytes(tagged(100)));
    EXPECT_EQ(store.fileBytes(), expected);
}

TEST(RecipeStore, SaveReplacesTheFileAndAFailedSaveKeepsTheOldOne)
{
    TempHome home;
    const QString path = home.file("PendrixZTX.RCP");
    const QByteArray old = fileOf(60, fileSlot);
    home.write("PendrixZTX.RCP", old);

    RecipeStore store(false);
    ASSERT_EQ(store.loadFile(path), RecipeStore::LoadResult::Loaded);
    store[0].setName("changed");
    QString error;
    bool saved = true;
    {
        FileSizeLimit limit(4096);
        saved = store.saveFile(path, &error);
    }
    EXPECT_FALSE(saved);
    EXPECT_TRUE(error.contains(path)) << qPrintable(error);
    EXPECT_EQ(home.read("PendrixZTX.RCP"), old);

    ASSERT_TRUE(store.saveFile(path, &error)) << qPrintable(error);
    EXPECT_EQ(home.read("PendrixZTX.RCP"), store.fileBytes());
    EXPECT_EQ(QDir(home.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"PendrixZTX.RCP"});
}

TEST(RecipeStore, TheSavedFileHoldsTheFileBytesOfEveryModeAndTail)
{
    // The file is written from the records in place: what reaches the disk
    // is what the store's bytes are, with and without kept records.
    struct Case
    {
        int records;
        bool inspection;
        bool switched; // inspection mode turned off after loading
    };
    const Case cases[] = {{0, false, false}, {60, false, false}, {960, false, false},
                          {960, true, false}, {75, true, false}, {960, true, true}};
    for (const Case& c : cases) {
        TempHome home;
        const QString path = home.file("PendrixZTX.RCP");
        RecipeStore store(c.inspection);
        ASSERT_EQ(store.loadBytes(fileOf(c.records, fileSlot)), RecipeStore::LoadResult::Loaded);
        store[3].setName("edited");
        if (c.switched)
            store.setInspectionMode(false);
        QString error;
        ASSERT_TRUE(store.saveFile(path, &error)) << qPrintable(error);
        EXPECT_EQ(home.read("PendrixZTX.RCP"), store.fileBytes())
            << c.records << " records, inspection " << c.inspection << ", switched " << c.switched;
    }
}

TEST(RecipeStore, AnUnrecognisedFileIsSetAsideBeforeTheFirstSave)
{
    TempHome home;
    const QString path = home.file("PendrixZTX.RCP");
    const QByteArray odd = fileOf(3, fileSlot) + "trailing";
    home.write("PendrixZTX.RCP", odd);
    home.write("PendrixZTX.RCP.bak", "an older backup");

    RecipeStore store(false);
    EXPECT_EQ(store.loadFile(path), RecipeStore::LoadResult::Unrecognised);
    EXPECT_TRUE(store.unrecognisedFilePending());
    EXPECT_EQ(recipeRecordBytes(store[0]), recipeRecordBytes(emptyRecipeRecord()));
    EXPECT_EQ(home.read("PendrixZTX.RCP"), odd); // reading never touches it

    store[0] = tagged(0);
    QString error;
    ASSERT_TRUE(store.saveFile(path, &error)) << qPrintable(error);
    EXPECT_EQ(home.read("PendrixZTX.RCP.bak"), "an older backup");
    EXPECT_EQ(home.read("PendrixZTX.RCP.bak.1"), odd);
    EXPECT_EQ(home.read("PendrixZTX.RCP").size(), 2691600);
    EXPECT_FALSE(store.unrecognisedFilePending());

    // Too many records is not a known file either.
    EXPECT_EQ(store.loadBytes(fileOf(961, fileSlot)), RecipeStore::LoadResult::Unrecognised);
}

TEST(RecipeStore, NoFileMeansEmptySlots)
{
    TempHome home;
    RecipeStore store(true);
    EXPECT_EQ(store.loadFile(home.file("none.RCP")), RecipeStore::LoadResult::Missing);
    EXPECT_FALSE(store.unrecognisedFilePending());
    EXPECT_EQ(store.listedSlots(), 1000);
    EXPECT_EQ(store.workingSlot(), 1000);
    EXPECT_EQ(store.slot(1001), nullptr);
    EXPECT_EQ(store.slot(-1), nullptr);
    EXPECT_TRUE(store.slot(1000)->isEmpty());
}
