// The environment every test binary runs in: a fixed time zone (Japan, no
// daylight saving), the C locale and Qt's offscreen platform.
#pragma once

#include <QByteArray>
#include <clocale>
#include <ctime>

inline void setUpTestEnvironment()
{
    qputenv("TZ", "JST-9");
    qputenv("LC_ALL", "C");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    tzset();
    std::setlocale(LC_ALL, "C");
}
