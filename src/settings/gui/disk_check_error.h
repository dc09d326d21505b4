// `ShowDiskCheckError`: the failure box of a free-space query, for the
// start-up's check and the log settings alike.
#pragma once

#include <QString>

namespace ztx {

// Code 1 names the drive (here the root of the file system), code 2 says the
// system cannot be asked; any other code shows nothing.
void ShowDiskCheckError(int code, const QString& drive);

} // namespace ztx
