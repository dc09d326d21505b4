// What the alarm list window's Reset Error needs of the sensor windows, per
// sensor 1..32: the document of its window, the closing of its open sensor
// error report and its Local and Remote commands (which watch and set the
// document's `RemoteMode`). The sensor windows implement it with their run
// control's `OnLocalMode` and `OnRemoteMode`.
#pragma once

class CPendrixZTXDoc;

namespace ztx {

class AlarmSensorWindows
{
public:
    virtual ~AlarmSensorWindows() = default;
    // Null when the sensor has no window (or its window no document).
    virtual CPendrixZTXDoc* SensorDocument(int sensor) = 0;
    virtual void DestroySensorErrorReport(int sensor) = 0;
    virtual void OnLocalMode(int sensor) = 0;
    virtual void OnRemoteMode(int sensor) = 0;
};

} // namespace ztx
