#include "platform/hand_over.h"

#include <QtEndian>

namespace ztx {

namespace {
constexpr qsizetype kHeaderSize = 4;
} // namespace

HandOverRead readHandOver(const QByteArray& received, QString* text)
{
    if (received.size() < kHeaderSize)
        return HandOverRead::Incomplete;
    const quint32 length = qFromLittleEndian<quint32>(received.constData());
    if (length > kHandOverMaxPayload)
        return HandOverRead::Malformed;
    const qsizetype whole = kHeaderSize + qsizetype(length);
    if (received.size() > whole)
        return HandOverRead::Malformed;
    if (received.size() < whole)
        return HandOverRead::Incomplete;
    if (text)
        *text = QString::fromUtf8(received.constData() + kHeaderSize, qsizetype(length));
    return HandOverRead::Complete;
}

QByteArray handOverMessage(const QString& text)
{
    const QByteArray payload = text.toUtf8();
    if (payload.size() > kHandOverMaxPayload)
        return {};
    QByteArray message(kHeaderSize, '\0');
    qToLittleEndian<quint32>(quint32(payload.size()), message.data());
    return message + payload;
}

QString handedOverPath(const QString& commandLine)
{
    QString path = commandLine.trimmed();
    if (path.size() >= 2 && path.startsWith(QLatin1Char('"')) && path.endsWith(QLatin1Char('"')))
        path = path.mid(1, path.size() - 2);
    return path;
}

} // namespace ztx
