#include "hostsim/host_checks.h"

#include "interfaces/host_checksum.h"

#include <QRegularExpression>

namespace hostsim {

QByteArray request(int sensor)
{
    const QByteArray body = "DA" + QByteArray::number(sensor).rightJustified(2, '0');
    return body + ztx::FormatChecksum(body) + "\r\n";
}

QString checkReply(const QByteArray& reply, int sensor)
{
    if (reply.size() < 4)
        return QStringLiteral("too short");
    if (!ztx::VerifyChecksum(reply))
        return QStringLiteral("checksum");
    const QString text = QString::fromLatin1(reply.left(reply.size() - 2));
    if (text == QLatin1String("er") || text == QLatin1String("erSUM"))
        return sensor == 0 ? QString() : QStringLiteral("error reply to a good request");
    static const QRegularExpression state(QStringLiteral("^da([1-9]|[12][0-9]|3[0-2])(E00|ERR|NON)$"));
    static const QRegularExpression data(QStringLiteral(
        "^da([1-9]|[12][0-9]|3[0-2])[APTBM]"
        "((,\\d{3},-?\\d\\.\\d\\dE[+-]\\d\\d,[01]{4}|,000,0\\.00E-00,0000){12}"
        "|(,\\d{3},-?\\d\\.\\d\\dE[+-]\\d\\d,[01]{4}|,000,0\\.00E-00,0000){20})$"));
    QRegularExpressionMatch m = state.match(text);
    if (!m.hasMatch())
        m = data.match(text);
    if (!m.hasMatch())
        return QStringLiteral("form");
    if (sensor != 0 && m.captured(1).toInt() != sensor)
        return QStringLiteral("answers sensor %1").arg(m.captured(1));
    return QString();
}

QByteArray unescape(const QString& text)
{
    const QByteArray in = text.toLatin1();
    QByteArray out;
    for (qsizetype i = 0; i < in.size(); ++i) {
        if (in[i] != '\\' || i + 1 >= in.size()) {
            out += in[i];
            continue;
        }
        const char c = in[++i];
        if (c == 'r')
            out += '\r';
        else if (c == 'n')
            out += '\n';
        else if (c == '0')
            out += '\0';
        else if (c == 'x' && i + 2 < in.size()) {
            bool ok = false;
            const int v = in.mid(i + 1, 2).toInt(&ok, 16);
            if (ok) {
                out += char(v);
                i += 2;
            } else {
                out += "\\x";
            }
        } else {
            out += c;
        }
    }
    return out;
}

QString shown(const QByteArray& bytes)
{
    QString out;
    for (char c : bytes) {
        const auto u = quint8(c);
        if (u < 0x20 || u > 0x7E)
            out += QStringLiteral("<%1>").arg(u, 2, 16, QLatin1Char('0'));
        else
            out += QLatin1Char(c);
    }
    return out;
}

} // namespace hostsim
