// Matching of command texts against short patterns:
//   a letter or sign   itself
//   '#'                one decimal digit; a run of them forms one number
//   '+'                one or more decimal digits, one number
//   '|'                matches nothing, ends the number before it
//   '*'                everything that is left (possibly nothing)
// e.g. "SE###" takes "SE085", "FM+LM+" takes "FM1LM52" and "FM001LM052",
// "OU##|###OD###" takes "OU01002OD128" as the numbers 1, 2, 128.
#pragma once

#include <QByteArrayView>
#include <QList>

namespace ztx::sim {

bool matchCommand(QByteArrayView pattern, QByteArrayView text, QList<int>* numbers);

} // namespace ztx::sim
