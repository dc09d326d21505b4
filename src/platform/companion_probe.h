// Whether the companion host program runs beside the workstation. The
// companion is outside the system; on this platform it is a running process
// of the same user with the program name "Kbridge".
#pragma once

#include <QString>

namespace ztx {

class CompanionProbe
{
public:
    virtual ~CompanionProbe() = default;
    // True while the companion runs. A probe that cannot tell says true: the
    // program must never end unasked because the probe failed.
    virtual bool companionRunning() = 0;
};

// Looks through the processes (/proc) for one of this user named `name`.
class ProcessCompanionProbe : public CompanionProbe
{
public:
    explicit ProcessCompanionProbe(QString name = QStringLiteral("Kbridge"), QString procRoot = QStringLiteral("/proc"));
    bool companionRunning() override;

private:
    QString name_;
    QString procRoot_;
};

} // namespace ztx
