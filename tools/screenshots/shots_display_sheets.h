// The display-setting sheets' images: each page of the Scan sheet of a
// scan window, of an Analog and of a Calibration sheet, and the colour
// dialog as a swatch opens it.
#pragma once

#include <QString>

class CPendrixZTXApp;

namespace ztx {
class CChildFrame;
class CMainFrame;
} // namespace ztx

bool writeDisplaySheetShots(CPendrixZTXApp& app, ztx::CMainFrame& frame, ztx::CChildFrame& scanWindow,
                            const QString& folder);
