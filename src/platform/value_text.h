// Reading numbers out of settings texts the way the C runtime's atoi, atof
// and _atoi64 read them: blanks, an optional sign, the longest number at the
// start, anything after it ignored, 0 when there is none. Independent of the
// process locale.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QtGlobal>

namespace ztx {

double textToDouble(QByteArrayView text);
qint64 textToInt64(QByteArrayView text);

} // namespace ztx
