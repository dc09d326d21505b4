// `CColorStatic`: a static text drawn in a colour its owner chooses, on a
// plain background of the button-face colour taken when the label is made.
#pragma once

#include "settings/profile_settings.h"

#include <QLabel>

namespace ztx {

class CColorStatic : public QLabel
{
public:
    explicit CColorStatic(QWidget* parent = nullptr);

    // The text colour (0x00BBGGRR). Until the owner sets it, the button-text
    // colour of the label's palette.
    COLORREF TextColor = 0;
    // Sets `TextColor` and repaints in it, also when the text stays the same.
    void setTextColor(COLORREF colour);

protected:
    void changeEvent(QEvent* event) override;

private:
    void applyColours();
    QColor background_;
};

} // namespace ztx
