#include "tour_plc_words.h"

#include "tour.h"
#include "tour_steps.h"

#include "interfaces/plc_codings.h"
#include "measure/pendrix_doc.h"

#include <QProcess>
#include <QRegularExpression>

#include <memory>

namespace tour {

namespace {

// ztx-plcsim with `args`; its output in `out`. False with `why` unless it ran and exited 0.
bool runPlcsim(const QStringList& args, QString* out, QString* why)
{
    const QString plcsim = qEnvironmentVariable("ZTX_TOUR_PLCSIM");
    if (plcsim.isEmpty()) {
        *why = QStringLiteral("ZTX_TOUR_PLCSIM names no ztx-plcsim");
        return false;
    }
    QProcess process;
    process.start(plcsim, args);
    if (!process.waitForFinished(10000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        *why = QStringLiteral("%1 %2 failed (%3): %4")
                   .arg(plcsim, args.join(QLatin1Char(' ')))
                   .arg(process.exitCode())
                   .arg(QString::fromLocal8Bit(process.readAllStandardError()).trimmed());
        return false;
    }
    *out = QString::fromLatin1(process.readAllStandardOutput());
    return true;
}

} // namespace

bool pokePlcWord(int address, int value, QString* why)
{
    QString out;
    return runPlcsim({QStringLiteral("poke"), QString::number(address), QString::number(value)}, &out, why);
}

bool peekPlcWord(int address, int* value, QString* why)
{
    QString out;
    if (!runPlcsim({QStringLiteral("peek"), QString::number(address)}, &out, why))
        return false;
    // "D<address> = <value> (0x....)"
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("^D\\d+ = (\\d+)")).match(out);
    if (!m.hasMatch()) {
        *why = QStringLiteral("ztx-plcsim peek %1 printed \"%2\"").arg(address).arg(out.trimmed());
        return false;
    }
    *value = m.captured(1).toInt();
    return true;
}

bool pokePlcText(int firstWord, const QString& text, QString* why)
{
    QByteArray bytes = text.toLatin1();
    bytes.append('\0');
    if (bytes.size() % 2 != 0)
        bytes.append('\0');
    for (int i = 0; i < bytes.size(); i += 2) {
        const int word = (quint8(bytes[i]) << 8) | quint8(bytes[i + 1]);
        if (!pokePlcWord(firstWord + i / 2, word, why))
            return false;
    }
    return true;
}

void plcWordStep(Tour& t, const QString& what, int address, int value)
{
    auto why = std::make_shared<QString>();
    t.now(QStringLiteral("the PLC writes %1 (D%2 = %3)").arg(what).arg(address).arg(value),
          [&t, address, value, why] {
              t.record(pokePlcWord(address, value, why.get()), QStringLiteral("D%1 is written").arg(address), *why);
          });
}

void waitForRemoteTrend(Tour& t, int n)
{
    t.waitFor(
        QStringLiteral("sensor %1 connects in Remote operation with its Trend recipe").arg(n),
        [n] {
            CPendrixZTXDoc* doc = liveDocument(n);
            return doc != nullptr && doc->RemoteMode == 1 && doc->measureMode == 2;
        },
        90000, [n] { return sensorWindowsSeen({n}); });
}

void requestMeasurement(Tour& t, int n, int requestBase, bool on)
{
    const int word = ztx::plcMeasurementRequestAddress(requestBase, n);
    plcWordStep(t,
                QStringLiteral("%1 sensor %2's measurement request")
                    .arg(on ? QStringLiteral("raises") : QStringLiteral("drops"))
                    .arg(n),
                word, on ? 1 : 0);
    if (on)
        t.waitFor(
            QStringLiteral("sensor %1 measures at the PLC's request").arg(n),
            [n] { return liveDocument(n) != nullptr && liveDocument(n)->Measuring != 0 && liveDocument(n)->RecordCount() >= 1; },
            30000, [n] { return sensorWindowsSeen({n}); });
    else
        t.waitFor(
            QStringLiteral("sensor %1's run stops at the PLC's request").arg(n),
            [n] { return liveDocument(n) == nullptr || liveDocument(n)->Measuring == 0; }, 30000,
            [n] { return sensorWindowsSeen({n}); });
}

} // namespace tour
