#include "settings/settings_lock.h"

#include <QCryptographicHash>
#include <QList>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>

namespace ztx {

QByteArray pbkdf2Sha256(QByteArrayView password, QByteArrayView salt, int iterations, int length)
{
    QByteArray key;
    QMessageAuthenticationCode mac(QCryptographicHash::Sha256, password.toByteArray());
    for (quint32 block = 1; key.size() < length; ++block) {
        QByteArray counter(4, '\0');
        counter[0] = char(block >> 24);
        counter[1] = char(block >> 16);
        counter[2] = char(block >> 8);
        counter[3] = char(block);
        mac.reset();
        mac.addData(salt.data(), salt.size());
        mac.addData(counter);
        QByteArray u = mac.result();
        QByteArray t = u;
        for (int i = 1; i < iterations; ++i) {
            mac.reset();
            mac.addData(u);
            u = mac.result();
            for (qsizetype j = 0; j < t.size(); ++j)
                t[j] = char(t[j] ^ u[j]);
        }
        key += t;
    }
    return key.left(length);
}

QByteArray makePasswordHash(QByteArrayView password, int iterations)
{
    QByteArray salt(16, '\0');
    QRandomGenerator::system()->generate(reinterpret_cast<quint32*>(salt.data()),
                                         reinterpret_cast<quint32*>(salt.data() + salt.size()));
    const QByteArray hash = pbkdf2Sha256(password, salt, iterations, 32);
    return "pbkdf2-sha256$" + QByteArray::number(iterations) + '$' + salt.toHex() + '$' + hash.toHex();
}

bool verifyPassword(QByteArrayView password, QByteArrayView storedHash)
{
    const QList<QByteArray> parts = storedHash.toByteArray().split('$');
    if (parts.size() != 4 || parts[0] != "pbkdf2-sha256")
        return false;
    bool ok = false;
    const int iterations = parts[1].toInt(&ok);
    if (!ok || iterations < 1 || iterations > 10000000)
        return false;
    const QByteArray salt = QByteArray::fromHex(parts[2]);
    const QByteArray expected = QByteArray::fromHex(parts[3]);
    if (salt.isEmpty() || expected.size() != 32)
        return false;
    const QByteArray actual = pbkdf2Sha256(password, salt, iterations, 32);
    // Compare every byte so the time taken does not tell how much matched.
    char difference = 0;
    for (qsizetype i = 0; i < expected.size(); ++i)
        difference = char(difference | (expected[i] ^ actual[i]));
    return difference == 0;
}

LockDecision decideLock(quint8 currentState, QByteArrayView enteredPassword, QByteArrayView storedHash)
{
    LockDecision d;
    d.accepted = storedHash.isEmpty() || verifyPassword(enteredPassword, storedHash);
    d.newState = d.accepted ? quint8(currentState ? 0 : 1) : currentState;
    return d;
}

} // namespace ztx
