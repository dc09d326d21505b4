// Pictures of the alarm windows for a person to look at: every test that
// builds a window may save it as <build>/screenshots/<name>.png.
#pragma once

#include <QDir>
#include <QImage>
#include <QString>
#include <QWidget>

inline void saveWindowPicture(QWidget& widget, const QString& name)
{
    const QString folder = QStringLiteral(ZTX_BIN_DIR "/screenshots");
    QDir().mkpath(folder);
    widget.grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// The colour inside a lamp, past its sunken border.
inline QRgb lampColour(QWidget& lamp)
{
    return lamp.grab().toImage().pixel(3, 3) & 0xFFFFFF;
}
