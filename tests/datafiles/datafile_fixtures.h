// Documents with distinct values in every field the files carry, and the
// plumbing to store them into bytes and read them back.
#pragma once

#include "datafiles/data_file.h"
#include "datafiles/data_file_document.h"

#include <QByteArray>

#include <functional>
#include <memory>

namespace fixtures {

inline constexpr qint64 BaseTime = 1706700000; // 2024-01-31 20:20 JST

// Fills the header fields, display fields and the recipe copy with values
// that differ from one another and from every default.
void fillCommon(ztx::DataFileDocument& doc, int mode);

std::unique_ptr<ztx::DataFileDocument> scanDocument(int records, int firstMass = 1, int lastMass = 50);
std::unique_ptr<ztx::DataFileDocument> trendDocument(int records, int channels = 4);
std::unique_ptr<ztx::DataFileDocument> analogDocument(int sweeps, bool extended, int massCount = 100);

QByteArray store(ztx::DataFileDocument& doc, const ztx::DataFileContext& ctx = {});

// The bytes that write(archive) puts into an archive.
QByteArray written(const std::function<void(ztx::ArchiveWriter&)>& write);
// Bytes of the signature and header of this document.
int headerSize(const ztx::DataFileDocument& doc);

struct Loaded
{
    std::unique_ptr<ztx::DataFileDocument> doc = std::make_unique<ztx::DataFileDocument>();
    ztx::DataFileLoadResult result;
};
Loaded load(const QByteArray& bytes, const ztx::DataFileContext& ctx = {}, const QString& path = "/data/S1_file.zts");

// Little-endian bytes written by hand for golden comparisons.
class Bytes
{
public:
    Bytes& u8(quint8 v);
    Bytes& i16(qint16 v);
    Bytes& i32(qint32 v);
    Bytes& i64(qint64 v);
    Bytes& f32(float v);
    Bytes& f64(double v);
    Bytes& raw(const QByteArray& b);
    Bytes& zeros(int n);
    Bytes& str(const QByteArray& s); // lengths below 255 only
    Bytes& time(qint64 t);
    const QByteArray& bytes() const { return b_; }

private:
    QByteArray b_;
};

} // namespace fixtures
