// A temporary program folder for one test: ZTX_HOME points at it while the
// fixture lives, so no test ever touches the real program folder.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class TempHome
{
public:
    TempHome()
    {
        old_ = qgetenv("ZTX_HOME");
        hadOld_ = qEnvironmentVariableIsSet("ZTX_HOME");
        qputenv("ZTX_HOME", dir_.path().toLocal8Bit());
    }
    ~TempHome()
    {
        if (hadOld_)
            qputenv("ZTX_HOME", old_);
        else
            qunsetenv("ZTX_HOME");
    }
    TempHome(const TempHome&) = delete;
    TempHome& operator=(const TempHome&) = delete;

    QString path() const { return dir_.path(); }
    QString file(const QString& name) const { return QDir(dir_.path()).filePath(name); }

    void write(const QString& name, const QByteArray& bytes) const
    {
        QFile f(file(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    QByteArray read(const QString& name) const
    {
        QFile f(file(name));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return f.readAll();
    }

private:
    QTemporaryDir dir_;
    QByteArray old_;
    bool hadOld_ = false;
};
