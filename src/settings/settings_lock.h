// The settings lock: a byte of the application that disables nearly every
// command while it is 1. The program carries no password of its own; an
// operator may set one, which is kept only as a salted, stretched hash in
// the profile (section "General", key "PasswordHash"). Without one the lock
// dialog just switches the lock.
#pragma once

#include <QByteArray>
#include <QByteArrayView>

namespace ztx {

inline constexpr int kPasswordIterations = 100000;

// PBKDF2 with HMAC-SHA-256.
QByteArray pbkdf2Sha256(QByteArrayView password, QByteArrayView salt, int iterations, int length);

// "pbkdf2-sha256$<iterations>$<salt hex>$<hash hex>" with a fresh random salt.
QByteArray makePasswordHash(QByteArrayView password, int iterations = kPasswordIterations);
// False for a wrong password and for a stored text of any other form.
bool verifyPassword(QByteArrayView password, QByteArrayView storedHash);

// What the lock dialog decides.
struct LockDecision
{
    bool accepted = false; // the password (if one is set) was right
    quint8 newState = 0;   // the lock byte after the dialog
};

// The dialog's OK: with no stored hash the lock toggles; with one, the right
// password toggles it and a wrong one leaves it as it was.
LockDecision decideLock(quint8 currentState, QByteArrayView enteredPassword, QByteArrayView storedHash);

} // namespace ztx
