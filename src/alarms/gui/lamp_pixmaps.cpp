#include "alarms/gui/lamp_pixmaps.h"

#include <QColor>

#include <array>

namespace ztx {

namespace {

constexpr std::array<LampImage, 5> kImages = {LampImage::ErrorDark, LampImage::ErrorLit, LampImage::WarningLit,
                                              LampImage::WarningDark, LampImage::Inactive};

size_t slot(LampImage image)
{
    for (size_t k = 0; k < kImages.size(); ++k)
        if (kImages[k] == image)
            return k;
    return kImages.size() - 1;
}

} // namespace

const QPixmap& lampPixmap(LampImage image)
{
    static const std::array<QPixmap, 5> pixmaps = [] {
        std::array<QPixmap, 5> out;
        for (size_t k = 0; k < kImages.size(); ++k) {
            out[k] = QPixmap(kLampImageSize, kLampImageSize);
            out[k].fill(QColor::fromRgb(lampRgb(kImages[k])));
        }
        return out;
    }();
    return pixmaps[slot(image)];
}

} // namespace ztx
