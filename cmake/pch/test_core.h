// The test framework on top of the core set.
#pragma once
#include "core.h"
#ifdef __cplusplus
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#endif
