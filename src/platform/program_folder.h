// The program folder: where the settings file, side files and log folders
// live. Everything that looks beside the executable finds it through here.
#pragma once

#include <QString>

namespace ztx {

// $ZTX_HOME when set, else the executable's folder.
QString programFolder();
// programFolder() + "/" + name.
QString programFile(const QString& name);

} // namespace ztx
