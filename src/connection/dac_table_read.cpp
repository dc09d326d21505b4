#include "connection/dac_table_read.h"

#include "protocol/table_replies.h"

namespace ztx {

namespace {

constexpr int kLastMass = 400;
constexpr int kDacPerMass = 20;

// Masses from..to continue from the value of mass `from - 1`.
void continueFrom(DacTable& dac, int from, int to)
{
    const int base = from - 1;
    for (int m = from; m <= qMin(to, kLastMass); ++m)
        dac[size_t(m)] = dac[size_t(base)] + kDacPerMass * (m - base);
}

class Reader
{
public:
    Reader(const DacTableReadHooks& hooks) : hooks_(hooks) {}

    // One read; `take` takes the values of a reply and may still refuse it.
    // A refused reply counts as a failed read.
    bool read(QByteArrayView command, int length, const std::function<bool(const QByteArray&)>& take)
    {
        const QByteArray reply = hooks_.read ? hooks_.read(command, length) : QByteArray();
        const bool ok = !reply.isEmpty() && take(reply);
        if (!ok)
            ++failures;
        if (hooks_.readDone)
            hooks_.readDone(command, ok);
        if (hooks_.pause)
            hooks_.pause(10);
        return ok;
    }

    // One block of the row form: masses base .. base + 10 x rows - 1 into
    // the table.
    bool readRows(QByteArrayView command, int rows, int baseMass, DacTable& dac)
    {
        return read(command, int(dacRowsReplyLength(rows)), [&](const QByteArray& reply) {
            std::array<qint32, 10 * kDacRowsMax> values{};
            int got = 0;
            if (!parseDacRowsReply(reply.constData(), reply.size(), &values, &got) || got != rows)
                return false;
            for (int i = 0; i < 10 * rows && baseMass + i <= kLastMass; ++i)
                dac[size_t(baseMass + i)] = values[size_t(i)];
            return true;
        });
    }

    int failures = 0;

private:
    const DacTableReadHooks& hooks_;
};

int readHexForm(int maximumMass, DacTable& dac, Reader& reader)
{
    std::array<qint32, kDacHexValues> values{};
    const bool ok = reader.read("DP1", int(kDacHexReplyLength), [&](const QByteArray& reply) {
        return parseDacHexReply(reply.constData(), reply.size(), &values);
    });
    if (!ok) {
        for (int m = 0; m <= kLastMass; ++m)
            dac[size_t(m)] = kDacPerMass * m;
        return reader.failures;
    }
    // The reply carries masses 0..255 only; the rest continues from the last
    // mass it holds.
    const int last = qBound(0, maximumMass, kDacHexValues - 1);
    for (int m = 0; m <= last; ++m)
        dac[size_t(m)] = values[size_t(m)];
    continueFrom(dac, last + 1, kLastMass);
    return reader.failures;
}

int readRowForm(int maximumMass, DacTable& dac, Reader& reader)
{
    const int M = maximumMass;
    if (M == 50) {
        if (!reader.readRows("DP1", 5, 1, dac)) {
            for (int m = 1; m <= 100; ++m)
                dac[size_t(m)] = kDacPerMass * m - 10;
            // The nominal 1..100 already stand; continue from 100 as the
            // failed 100-mass read does.
            continueFrom(dac, 101, kLastMass);
            return reader.failures;
        }
        continueFrom(dac, 51, kLastMass);
        return reader.failures;
    }
    if (!reader.readRows("DP1", 10, 1, dac)) {
        for (int m = 1; m <= 100; ++m)
            dac[size_t(m)] = kDacPerMass * m - 10;
    }
    if (M <= 100) {
        continueFrom(dac, 101, kLastMass);
        return reader.failures;
    }
    if (!reader.readRows("DP2", 10, 101, dac))
        continueFrom(dac, 101, 200);
    if (M <= 200) {
        continueFrom(dac, 201, kLastMass);
        return reader.failures;
    }
    if (!reader.readRows("DP3", 10, 201, dac))
        continueFrom(dac, 201, 300);
    if (M <= 300) {
        continueFrom(dac, 301, kLastMass);
        return reader.failures;
    }
    if (!reader.readRows("DP13", 10, 301, dac))
        continueFrom(dac, 301, kLastMass);
    return reader.failures;
}

} // namespace

int readDacTable(int family, int maximumMass, DacTable& dac, const DacTableReadHooks& hooks)
{
    Reader reader(hooks);
    if (family == 0)
        return readHexForm(maximumMass, dac, reader);
    if (family == 1 || family == 2)
        return readRowForm(maximumMass, dac, reader);
    return 0;
}

QString dacReadErrorText(int sensor)
{
    return QStringLiteral("Sensor%1\nThe communication error occurred \nby the mass calibration values.").arg(sensor);
}

} // namespace ztx
