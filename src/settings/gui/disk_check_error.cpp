#include "settings/gui/disk_check_error.h"

#include "platform/gui/message_service.h"
#include "settings/app_helpers.h"

namespace ztx {

void ShowDiskCheckError(int code, const QString& drive)
{
    const QString text = diskCheckErrorText(code, drive);
    if (text.isEmpty())
        return;
    MessageBox(text, MB_OK | MB_ICONSTOP, code == 1 ? QString::fromLatin1(kDiskCheckErrorCaption) : QString());
}

} // namespace ztx
