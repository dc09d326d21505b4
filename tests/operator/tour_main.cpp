// Arms the tour named by ZTX_TOUR when the program's application object is
// made; the program itself (src/main.cpp) runs unchanged around it. Without
// ZTX_TOUR this program is the workstation as it ships.
#include "tour.h"

#include <QCoreApplication>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

namespace {

tour::Tour* theTour = nullptr;

void armTour()
{
    const QString name = qEnvironmentVariable("ZTX_TOUR");
    if (name.isEmpty())
        return;
    for (const tour::TourEntry& entry : tour::tours()) {
        if (name != QLatin1String(entry.name))
            continue;
        theTour = new tour::Tour(name, entry.deadlineMs);
        entry.build(*theTour);
        // The verdict is written as the application object goes, after the
        // program's own shut-down has run.
        qAddPostRoutine([] {
            theTour->writeVerdict();
            delete theTour;
            theTour = nullptr;
        });
        QTimer::singleShot(0, theTour, &tour::Tour::start);
        return;
    }
    std::fprintf(stderr, "tour: no tour named %s\n", qPrintable(name));
    std::_Exit(2);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(armTour)
