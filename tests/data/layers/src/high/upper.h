#pragma once
#include "low/lower.h"
#include "low/no_such.h"
