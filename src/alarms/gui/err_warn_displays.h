// The Error & Warning displays of one sensor window (command 32843 "Error&&
// Warning &Display..."): which of the three lamp windows the document's
// recipe calls for, building it, its update rule, and closing the windows
// with the recipe and with the sensor window.
//
// The windows are children of the sensor window, held in guarded pointers:
// a destroyed window counts as not shown. A hidden window is never shown
// again; it is deleted when the command builds its replacement.
#pragma once

#include "alarms/gui/lamp_window.h"

#include <QPointer>

#include <array>
#include <functional>

class CPendrixZTXDoc;
class QWidget;

namespace ztx {


class ErrWarnDisplays
{
public:
    enum Kind
    {
        Plain = 0,      // `CDlgPresErrDisp`
        MultiAlarm = 1, // `CDlgPresErrDisp1`
        Scan = 2,       // `CDlgPresErrDispScan`
    };

    // `frame`: the sensor window, parent of the lamp windows, which open at
    // the top-left corner of its client area.
    explicit ErrWarnDisplays(QWidget* frame);
    ~ErrWarnDisplays();
    ErrWarnDisplays(const ErrWarnDisplays&) = delete;
    ErrWarnDisplays& operator=(const ErrWarnDisplays&) = delete;

    // The class the document's recipe calls for.
    static Kind kindFor(const CPendrixZTXDoc& doc);

    // `OnErrWarnDisplay`: nothing while the window of that class is shown;
    // else the hidden one goes and a new one is built, named, given its
    // sensor, placed and shown.
    void OnErrWarnDisplay(CPendrixZTXDoc& doc);
    // `OnUpdateErrWarnDisplay`: whether the command is enabled now.
    bool Enabled(const CPendrixZTXDoc& doc) const;
    // `CloseErrWarnDisplay`: destroys the plain window when it is shown.
    void CloseErrWarnDisplay();
    // The sensor window goes: every lamp window goes, shown or hidden.
    void DestroyAll();

    LampWindow* window(Kind kind) const { return windows_[size_t(kind)].data(); }
    bool shown(Kind kind) const;

private:
    LampWindow* build(Kind kind, CPendrixZTXDoc& doc);

    QWidget* frame_;
    std::array<QPointer<LampWindow>, 3> windows_;
};

} // namespace ztx
