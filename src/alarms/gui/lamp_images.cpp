#include "alarms/gui/lamp_images.h"

namespace ztx {

QPixmap lampBitmap(int id)
{
    switch (id) {
    case kErrorLampBitmap:
        return QPixmap(QStringLiteral(":/alarms/lamp_error.xpm"));
    case kNormalLampBitmap:
        return QPixmap(QStringLiteral(":/alarms/lamp_normal.xpm"));
    default:
        return {};
    }
}

} // namespace ztx
