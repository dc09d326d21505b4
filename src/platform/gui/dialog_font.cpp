#include "platform/gui/dialog_font.h"

namespace ztx {

QFont dialogFont()
{
    // About the width of the 8-point face the templates were laid out in.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(10);
    return font;
}

} // namespace ztx
