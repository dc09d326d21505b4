// Writes data files of the older format versions, which the program itself
// never writes any more; no old files are at hand, so the reader's branches
// for them are tested against these. Written from the version columns of the
// file layout, independently of the program's own writers.
#pragma once

#include "datafiles/data_file_document.h"

#include <QByteArray>

struct LegacyOptions
{
    int version = 26;
    bool variantSignature = false; // "MIROK PendrixZTX 4052"; the layout is then that of version
    bool stream = false;           // records in the stream form
    bool wideTime = true;          // 8-byte stream times from version 12
    bool multiAlarm = false;       // trend tables 2 to 6
    bool trailer = true;           // end marker and protection rows (version 12 and later)
};

QByteArray legacySignature(int version);
QByteArray legacyDataFile(const ztx::DataFileDocument& doc, const LegacyOptions& options);
