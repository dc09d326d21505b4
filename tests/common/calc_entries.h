// Calculated channels and AND alarms for the tests of their dialogs and
// checks: defined entries with the texts given.
#pragma once

#include "recipes/calc_channels.h"

#include <cstring>

namespace calctest {

inline ztx::CalcChannelEntry channel(const char* description, const char* formula, qint32 upperMode = 1,
                                     qint32 lowerMode = 0)
{
    ztx::CalcChannelEntry e = ztx::newCalcChannelEntry();
    ztx::setFieldText(e.description, description);
    ztx::setFieldText(e.formula, formula);
    e.defined = 1;
    e.upperMode = upperMode;
    e.lowerMode = lowerMode;
    return e;
}

inline ztx::AndAlarmEntry andAlarm(const char* description, const char* list)
{
    ztx::AndAlarmEntry e;
    std::memset(&e, 0, sizeof e);
    ztx::setFieldText(e.description, description);
    ztx::setFieldText(e.list, list);
    e.defined = 1;
    return e;
}

} // namespace calctest
