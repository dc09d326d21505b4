// The document's own command steps that need no more of the link than its
// acknowledged command: the RF switch and the total-pressure settings.
#pragma once

class CPendrixZTXDoc;

namespace ztx {

struct TotalPressurePlan;

// `CPendrixZTXDoc::SetRfPower`: "R1" ("RF Power ON") or "R0" ("RF Power
// OFF") through the document's command; its result.
int SetRfPower(CPendrixZTXDoc& doc, int on);

// `CPendrixZTXDoc::SendTotalPressureSettings`: what 1 both, 2 the T.P.
// interlock, 3 the set point, each by its active flag; 0 the interlock value
// without the active test. An inactive value is sent as "TP0000"/"EP0000"
// and puts its lamp to "not set"; a value the code cannot carry is held at
// the edge of its range and logged. 1 when every command was acknowledged.
// `plan`, when given, receives what was decided (the connection sets the
// lamps again once the window exists).
int SendTotalPressureSettings(CPendrixZTXDoc& doc, int what, TotalPressurePlan* plan = nullptr);

} // namespace ztx
