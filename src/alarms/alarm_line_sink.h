// Where the alarm log hands every line it has written: the alarm list window
// of the main frame. The log runs on the GUI thread for the pressure, scan
// and message lines and on any thread (the sensor-exchange workers) for the
// device lines, so the sink has one route for each.
#pragma once

#include <QByteArray>

namespace ztx {

class AlarmLineSink
{
public:
    virtual ~AlarmLineSink() = default;

    // GUI thread: the line goes into the open alarm list at once; with no
    // list open, a raised line opens it (the new list reads the line from
    // the file). `inFile` false: the file missed the line, so the next list
    // to open is handed it after what it read.
    virtual void sendLine(const QByteArray& line, bool raised, bool inFile) = 0;
    // Any thread: the line is queued for the open list and a flush is
    // posted; with no list open, a raised line posts a request to open one.
    virtual void postLine(const QByteArray& line, bool raised, bool inFile) = 0;
    // Any thread, before a device line is written: returns once no request
    // to open the list is outstanding. A worker waits a bounded time; the
    // GUI thread handles the request itself.
    virtual void waitWhileShowPending() {}
    // The log stops using this sink: every wait must end now.
    virtual void detachedFromLog() {}
};

} // namespace ztx
