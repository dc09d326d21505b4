// The signature and the header of measuring conditions (fields 1 to 78) that
// open every data file, the trailer of scan and trend files, and the settings
// the reader gives the document after a file has been read.
#pragma once

#include "datafiles/data_file_document.h"
#include "platform/archive.h"

namespace ztx {

// Writes the signature and fields 2 to 78 of the newest version; sets the
// document's file version to it.
void writeFileHeader(ArchiveWriter& w, DataFileDocument& doc);

enum class HeaderReadResult
{
    Read,          // fields 2..78 of the file's version are in the document
    NotRecognised, // the signature is none of ours; nothing else was read or changed
    Truncated,     // the file ends inside the header
};

// Reads the signature and the header fields that its version has; absent
// fields get their defaults. Leaves the reader at the body.
HeaderReadResult readFileHeader(ArchiveReader& r, DataFileDocument& doc);

// The end byte and the 20 analyser-protection rows.
void writeFileTrailer(ArchiveWriter& w, const DataFileDocument& doc);
// The rows after the end byte, as far as the file goes; the end of the file
// inside them is not an error.
void readFileTrailerRows(ArchiveReader& r, DataFileDocument& doc);

// Gives the parts of the recipe copy that the file's mode does not use fixed
// values, sets the common values of every opened file and the file title, and
// marks the header as recognised.
void applySettingsAfterReading(DataFileDocument& doc, const QString& fileTitle);

// A run group (kind, end minutes, automatic interval, interval in 0.1 s)
// that selects nothing.
void setNeutralRunGroup(RecipeImage& recipe, int runOffset);

} // namespace ztx
