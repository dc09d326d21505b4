// A pipe-like device over fixed bytes: no size, no seeking, and at most
// `step` bytes a read, as a socket or a pipe delivers them. Lets a reader be
// tried on a source whose length it cannot know in advance.
#pragma once

#include <QByteArray>
#include <QIODevice>

#include <cstring>
#include <utility>

class SequentialBytes : public QIODevice
{
public:
    explicit SequentialBytes(QByteArray bytes, qint64 step = 3) : bytes_(std::move(bytes)), step_(step)
    {
        open(QIODevice::ReadOnly);
    }
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override { return bytes_.size() - at_ + QIODevice::bytesAvailable(); }

protected:
    qint64 readData(char* data, qint64 max) override
    {
        const qint64 n = qMin(qMin(max, step_), bytes_.size() - at_);
        std::memcpy(data, bytes_.constData() + at_, size_t(n));
        at_ += n;
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray bytes_;
    qint64 at_ = 0;
    qint64 step_;
};
