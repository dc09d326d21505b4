#include "low/gui/panel.h"
