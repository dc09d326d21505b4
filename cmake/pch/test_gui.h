// The test framework on top of the widget set (not the toolkit's test
// library: it defines each program's own build folder).
#pragma once
#include "app.h"
#ifdef __cplusplus
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#endif
