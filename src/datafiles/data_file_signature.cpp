#include "datafiles/data_file_signature.h"

namespace ztx {

namespace {
struct SignatureRow
{
    const char* text;
    int version;
};

// The numbers 3 and 5 of the second series were never issued, so versions 6
// and 8 have no signature.
constexpr SignatureRow Signatures[] = {
    {"MIROK ZTX3 2", 0},         {"MIROK ZTX3 4", 1},         {"MIROK ZTX3 5", 2},         {"MIROK ZTX3 6", 3},
    {"MIROK PendrixZTX 1", 4},   {"MIROK PendrixZTX 2", 5},   {"MIROK PendrixZTX 4", 7},   {"MIROK PendrixZTX 6", 9},
    {"MIROK PendrixZTX 7", 10},  {"MIROK PendrixZTX 8", 11},  {"MIROK PendrixZTX 9", 12},  {"MIROK PendrixZTX 10", 13},
    {"MIROK PendrixZTX 11", 14}, {"MIROK PendrixZTX 12", 15}, {"MIROK PendrixZTX 13", 16}, {"MIROK PendrixZTX 14", 17},
    {"MIROK PendrixZTX 15", 18}, {"MIROK PendrixZTX 16", 19}, {"MIROK PendrixZTX 17", 20}, {"MIROK PendrixZTX 18", 21},
    {"MIROK PendrixZTX 19", 22}, {"MIROK PendrixZTX 20", 23}, {"MIROK PendrixZTX 21", 24}, {"MIROK PendrixZTX 22", 25},
    {"MIROK PendrixZTX 23", 26},
};
} // namespace

DataFileSignatureInfo lookUpDataFileSignature(QByteArrayView signature)
{
    DataFileSignatureInfo info;
    if (signature == QByteArrayView(DataFileVariantSignature)) {
        info.accepted = true;
        info.variant = true;
        return info;
    }
    for (const SignatureRow& row : Signatures) {
        if (signature == QByteArrayView(row.text)) {
            info.accepted = true;
            info.version = row.version;
            return info;
        }
    }
    return info;
}

} // namespace ztx
