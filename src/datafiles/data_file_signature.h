// The signature that opens every data file, and the format version it stands for.
#pragma once

#include <QByteArrayView>

namespace ztx {

inline constexpr int DataFileWriterVersion = 26;
inline constexpr char DataFileWriterSignature[] = "MIROK PendrixZTX 23";
inline constexpr char DataFileVariantSignature[] = "MIROK PendrixZTX 4052";

struct DataFileSignatureInfo
{
    bool accepted = false;
    bool variant = false; // the variant keeps the document's version
    int version = -1;
};

// Whole, case-sensitive comparison with the accepted signatures.
DataFileSignatureInfo lookUpDataFileSignature(QByteArrayView signature);

} // namespace ztx
