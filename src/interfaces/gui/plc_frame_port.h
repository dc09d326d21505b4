// What the PLC link needs of the main frame, cut here so the frame (above
// this folder) implements it and the link does not reach up: the companion
// watch timer and the companion probe. The frame's `WM_PLC_LINK_ERROR` and
// `WM_PLC_LINK_OK` handlers call `CPLCinterface::SetLinkError` on
// `PlantLinks::plc()` themselves.
#pragma once

#include <QString>

namespace ztx {

class PlcFramePort
{
public:
    virtual ~PlcFramePort() = default;
    // Arms the main frame's timer 20 (`IDT_COMPANION_WATCH`); on the GUI thread.
    virtual void ArmCompanionWatch(int /*ms*/) {}
    // A companion window of this class and title is there. Called from the
    // link's start-up thread, so it must not touch a widget.
    virtual bool CompanionWindowExists(const QString& /*windowClass*/, const QString& /*title*/) { return false; }
};

} // namespace ztx
