// The default recipes of slots 60..99, given by the settings file's [RCP]
// section as one line per slot:
//
//     Rcp60=Scan 1-100,0,1,1,100,2,70,0
//
// name, sensor-type row, mode, first mass, last mass, speed index,
// ionization voltage and Y unit. Everything else takes the neutral values of
// a new recipe. A Scan or Analog recipe sweeps from the first to the last
// mass; a Trend or He leak recipe switches on one channel per mass from the
// first to the last (at most 20). A missing or unusable line leaves its slot
// empty.
#pragma once

#include <QByteArrayView>

namespace ztx {

class PrivateProfileFile;
class RecipeStore;
struct RecipeRecord;
struct SensorTypeTable;

// One [RCP] line; false when it describes no recipe.
bool parseDefaultRecipeLine(QByteArrayView line, const SensorTypeTable& types, RecipeRecord& record);

void applyDefaultRecipes(const PrivateProfileFile& ini, const SensorTypeTable& types, RecipeStore& store);

} // namespace ztx
