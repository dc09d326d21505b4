// Printed pages as pictures: a PDF page rasterised by pdftoppm (from
// poppler-utils, which scripts/install-deps.sh installs) at a fixed
// resolution, and the page count pdfinfo reports.
#pragma once

#include <QImage>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// `antialias` false: every pixel is either inside what was drawn or not.
inline QImage rasterisePdf(const QString& pdf, int dpi = 100, bool antialias = true)
{
    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("page"));
    QStringList args{QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-singlefile")};
    if (!antialias)
        args << QStringLiteral("-aa") << QStringLiteral("no") << QStringLiteral("-aaVector") << QStringLiteral("no");
    QProcess p;
    p.start(QStringLiteral("pdftoppm"), args << pdf << base);
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        ADD_FAILURE() << "pdftoppm could not rasterise " << pdf.toStdString()
                      << " (install the package poppler-utils): " << p.readAllStandardError().toStdString();
        return {};
    }
    return QImage(base + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

inline int pdfPageCount(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    if (!p.waitForFinished(30000) || p.exitCode() != 0) {
        ADD_FAILURE() << "pdfinfo failed on " << pdf.toStdString() << " (install the package poppler-utils)";
        return -1;
    }
    for (const QByteArray& line : p.readAllStandardOutput().split('\n'))
        if (line.startsWith("Pages:"))
            return line.mid(6).trimmed().toInt();
    return -1;
}
