// The face of the dialog templates ("MS Sans Serif" 8 and "MS Shell Dlg" 8):
// a sans face of about the same width, so texts fit where the templates put
// them.
#pragma once

#include <QFont>

namespace ztx {

QFont dialogFont();

} // namespace ztx
