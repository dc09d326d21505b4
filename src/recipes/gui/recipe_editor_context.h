// What the recipe editor reads of the application and of the active sensor
// window's document, filled by its runner: the editor never looks either up.
#pragma once

#include "settings/sensor_type_table.h"

namespace ztx {

struct RecipeEditorContext
{
    const SensorTypeTable* sensorTypes = nullptr;
    int plcFlag = 0;
    int ccLinkFlag = 0;
    int gasAlarmDisable = 0;
    int calcAlarmDisable = 0;
    int inspectionFlag = 0;
    int linearityFlag = 0;
    int pressureUnit = 0; // the program's, when no document is active

    // The document of the active sensor window.
    bool haveDocument = false;
    int documentPressureUnit = 0;
    bool documentFromFile = false;
    int documentBackgroundFlag = 0; // the base-line switch an opened file carries
    int documentEmission = 0;
};

} // namespace ztx
