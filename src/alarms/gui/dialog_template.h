// Building the alarm windows from their templates: each control at its
// template position (dialog units), named "id_<n>" by its id, in the
// template's font.
#pragma once

#include "platform/gui/dialog_font.h"

#include <QString>

class QDialog;
class QFont;
class QLabel;
class QPoint;
class QPushButton;
class QRect;
class QSize;
class QWidget;

namespace ztx {

// The fixed-pitch "Terminal" 10 of some templates; "MS Sans Serif" 8 is
// dialogFont() (platform/gui/dialog_font.h).
QFont terminalFont();

// Sizes the dialog to its template (width, height in dialog units) and
// sets its font and caption.
void setTemplate(QDialog* dialog, int width, int height, const QString& caption, const QFont& font);

// The top-left corner that centres a window of frame size `own` over the
// frame `owner`, in the integer arithmetic of the system's windows.
QPoint centredOver(const QRect& owner, const QSize& own);
// Moves the top-level `window` (its frame) so.
void centreOver(QWidget* window, const QWidget* owner);

// A static text (id 0 for one without an id) and a push button at x, y, w, h.
QLabel* addStatic(QWidget* parent, int id, const QString& text, int x, int y, int w, int h);
QPushButton* addButton(QWidget* parent, int id, const QString& text, int x, int y, int w, int h,
                       bool isDefault = false);

} // namespace ztx
