#pragma once
#include "low/gui/panel.h"
