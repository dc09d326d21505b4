// Arbitrary bytes as every settings file the start-up reads, as a recipe
// file and as a formula: nothing may crash, and what is read must stay in
// the ranges the rest of the program relies on.
#include "platform/private_profile.h"
#include "recipes/recipe_store.h"
#include "settings/default_recipes.h"
#include "settings/formula.h"
#include "settings/gas_tables.h"
#include "settings/graph_layout_settings.h"
#include "settings/profile_settings.h"
#include "settings/program_settings.h"
#include "settings/sensor_type_table.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void check(bool ok)
{
    if (!ok)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const ztx::PrivateProfileFile ini = ztx::PrivateProfileFile::fromBytes(bytes);

    std::vector<ztx::StartupNotice> notices;
    const ztx::ProgramSettings program = ztx::readProgramSettings(ini, &notices);
    check(program.PressureUnit >= 0 && program.PressureUnit <= 2);
    check(program.HostMode == 0 || program.HostMode == 1);
    check(program.LocalPortBase >= 1 && program.LocalPortBase + ztx::kSensors <= 65535);
    check(program.PlcFlag == 0 || program.FabiseqFlag == 0);

    const ztx::SensorSettings sensor = ztx::readSensorSettings(ini, 1, program);
    check(sensor.H_Scale >= 0 && sensor.H_Scale <= 17);
    check(sensor.analogInputAuto.MesDelayTime >= 0 && sensor.analogInputAuto.MesDelayTime <= 30);
    for (const auto& row : sensor.yAxis.scale)
        for (const auto& axis : row)
            check(axis.topMantissa >= 1 && axis.topMantissa <= 9 && axis.bottomMantissa >= 1
                  && axis.bottomMantissa <= 9);

    const ztx::GraphLayoutSettings layout = ztx::readGraphLayout(ini);
    check(layout.columns >= 1 && layout.rows >= 1 && layout.columns * layout.rows <= ztx::kSensors);
    for (int n = 1; n <= ztx::kSensors; ++n) {
        const ztx::GraphLayoutCell& cell = layout.sensor[size_t(n)];
        check(cell.column >= 1 && cell.column <= layout.columns);
        check(!cell.shown || (cell.row >= 1 && cell.row <= layout.rows));
    }

    const ztx::SensorTypeTable types = ztx::readSensorTypeTable(ini);
    check(types.count >= 0 && types.count <= ztx::kSensorTypeRows);
    ztx::readGasDefinitions(ini);

    static ztx::RecipeStore store(false);
    ztx::applyDefaultRecipes(ini, types, store);
    for (int slot = ztx::RecipeStore::kFirstDefaultSlot; slot <= ztx::RecipeStore::kLastDefaultSlot; ++slot) {
        const ztx::RecipeRecord& r = store[slot];
        check(r.isEmpty() || (r.mode >= ztx::MeasureScan && r.mode <= ztx::MeasureHeLeak && r.defaultFlag == 1));
    }
    if (store.loadBytes(bytes) == ztx::RecipeStore::LoadResult::Loaded)
        check(store.fileBytes().size() >= qsizetype(ztx::RecipeStore::kUserSlots) * ztx::kRecipeRecordSize);

    ztx::GasNameTable names;
    names.loadBytes(bytes);
    check(names.fileBytes().size() == ztx::kGasNameFileSize);

    double value = 0;
    const int result = ztx::EvaluateFormula(bytes.first(std::min<qsizetype>(bytes.size(), 600)), value);
    check(result == ztx::FormulaOk || (result <= -1 && result >= -6));
    return 0;
}
