// The application's recipe table and its file.
//
// Slots, numbered from 0: 0..59 user recipes, 60..99 the default recipes of
// the settings file, 100..999 user recipes that are listed only in inspection
// mode, and one working slot (100, or 1000 in inspection mode) that "Show the
// Recipe" fills and no list shows. The table is used by the windows of the GUI
// thread only.
//
// The recipe file holds the records of slots 0..59 and, in inspection mode,
// 100..999, each 44,860 bytes. A file of any other multiple of the record size
// (up to 960 records) is an older or a differently configured installation's
// file and is read record by record. Records beyond slot 59 that the current
// mode does not list are kept as read and written back unchanged, so that
// starting once without inspection mode loses no recipe. A file of a length
// that is no multiple of the record size is not read; it is set aside under
// the name with ".bak" added before the first save replaces it.
#pragma once

#include "recipes/recipe_record.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <vector>

namespace ztx {

class RecipeStore
{
public:
    static constexpr int kUserSlots = 60;
    static constexpr int kFirstDefaultSlot = 60;
    static constexpr int kLastDefaultSlot = 99;
    static constexpr int kFirstInspectionSlot = 100;
    static constexpr int kTableSlots = 1001; // 0..999 and the working slot of inspection mode
    static constexpr int kMaxFileRecords = 960;

    enum class LoadResult
    {
        Loaded,       // the file was read (possibly with fewer records than the table has)
        Missing,      // no file: every slot empty
        Unrecognised, // a length that is no multiple of the record size, or too long
        ReadError,    // the file exists but could not be read; set aside like an unrecognised one
    };

    explicit RecipeStore(bool inspectionMode = false);

    bool inspectionMode() const { return inspection_; }
    void setInspectionMode(bool on);

    // Number of listed slots: 100, or 1000 in inspection mode.
    int listedSlots() const { return inspection_ ? 1000 : 100; }
    // The working slot of "Show the Recipe".
    int workingSlot() const { return listedSlots(); }

    // Slot access; out-of-range numbers give nullptr.
    RecipeRecord* slot(int number);
    const RecipeRecord* slot(int number) const;
    RecipeRecord& operator[](int number) { return writable(number); }
    const RecipeRecord& operator[](int number) const { return records_[size_t(number)]; }

    // Empties every slot and forgets what was read.
    void clear();

    LoadResult loadBytes(QByteArrayView fileBytes);
    LoadResult loadFile(const QString& path, QString* error = nullptr);

    // The bytes SaveRecipeFile writes: 60 records, then the records kept from
    // the file (not in inspection mode) or slots 100..999 (inspection mode).
    QByteArray fileBytes() const;

    // Replaces the file safely (temporary file, sync, rename). A file that was
    // not recognised at loading is renamed to "<path>.bak" (or "<path>.bak.N"
    // when that name is taken) first; when that fails nothing is written.
    bool saveFile(const QString& path, QString* error = nullptr);

    // True while an unrecognised file is waiting to be set aside.
    bool unrecognisedFilePending() const { return unrecognisedPending_; }
    // Records 100.. of the file that the current mode does not list.
    int keptRecordCount() const { return int(keptTail_.size() / kRecipeRecordSize); }

private:
    // A slot handed out for writing; clear() empties only those, so the
    // 45 MB of the table are not rewritten at every load.
    RecipeRecord& writable(int number)
    {
        written_[size_t(number)] = 1;
        return records_[size_t(number)];
    }

    std::vector<RecipeRecord> records_;
    std::vector<quint8> written_ = std::vector<quint8>(size_t(kTableSlots), 0);
    QByteArray keptTail_;
    bool inspection_ = false;
    bool unrecognisedPending_ = false;
};

// A record with the neutral values that a new or default recipe starts from:
// run groups of kind 0, 60 minutes, automatic interval, 10 tenths; judgment
// counts 1; calibration mass 28 at 1.0e-10 A and 1.0e-5; degas SLOW at 10 %
// for 0 h 10 min with 6 sends.
RecipeRecord neutralRecipeRecord();

} // namespace ztx
