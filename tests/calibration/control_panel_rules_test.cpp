// The control panel's texts that are made without the formatter: the same
// characters as their printf formats give, for every hour count a meter
// can read.
#include "calibration/control_panel_rules.h"
#include "platform/number_text.h"

#include <gtest/gtest.h>

#include <climits>

using namespace ztx;

namespace {

TEST(ControlPanelRules, HourTextsReadAsTheirFormats)
{
    for (const int hours : {0, 7, 123, 99999, -1, INT_MAX, INT_MIN}) {
        EXPECT_EQ(filamentHoursText(0, hours), QString::fromLatin1(formatText("FIL1 : %ld hour", long(hours))))
            << hours;
        EXPECT_EQ(filamentHoursText(1, hours), QString::fromLatin1(formatText("FIL2 : %ld hour", long(hours))))
            << hours;
        EXPECT_EQ(semHoursText(hours), QString::fromLatin1(formatText("SEM  : %ld hour", long(hours)))) << hours;
    }
    EXPECT_EQ(filamentHoursText(0, 123), "FIL1 : 123 hour");
    EXPECT_EQ(semHoursText(0), "SEM  : 0 hour");
}

} // namespace
