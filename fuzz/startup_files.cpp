// Arbitrary bytes as every settings file the start-up reads, as a recipe
// file, as a gas-name file and as a formula (seeds of whole recipe records
// and of a whole gas-name file are in the corpus): nothing may crash, and what is read must stay in
// the ranges the rest of the program relies on.
#include "fuzz_check.h"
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
#include <utility>


using fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    // The settings files are small, and each of their hundreds of keys is
    // looked up through the whole file: they read the first 1 KiB, the recipe
    // and gas-name files the whole input.
    const ztx::PrivateProfileFile ini = ztx::PrivateProfileFile::fromBytes(bytes.first(std::min<qsizetype>(bytes.size(), 1024)));

    // Each settings reader looks up hundreds of keys: one input goes through
    // one group of them (chosen by its length), the file readers below take
    // every input.
    static ztx::RecipeStore store(false);
    switch (size % 3) {
    case 0: {
        std::vector<ztx::StartupNotice> notices;
        const ztx::ProgramSettings program = ztx::readProgramSettings(ini, &notices);
        check(program.PressureUnit >= 0 && program.PressureUnit <= 2);
        check(program.HostMode == 0 || program.HostMode == 1);
        check(program.LocalPortBase >= 1 && program.LocalPortBase + ztx::kSensors <= 65535);
        check(program.PlcFlag == 0 || program.FabiseqFlag == 0);
        const ztx::SensorTypeTable types = ztx::readSensorTypeTable(ini);
        check(types.count >= 0 && types.count <= ztx::kSensorTypeRows);
        ztx::applyDefaultRecipes(ini, types, store);
        for (int slot = ztx::RecipeStore::kFirstDefaultSlot; slot <= ztx::RecipeStore::kLastDefaultSlot; ++slot) {
            const ztx::RecipeRecord& r = std::as_const(store)[slot];
            check(r.isEmpty() || (r.mode >= ztx::MeasureScan && r.mode <= ztx::MeasureHeLeak && r.defaultFlag == 1));
        }
        break;
    }
    case 1: {
        const ztx::ProgramSettings program;
        const ztx::SensorSettings sensor = ztx::readSensorSettings(ini, 1, program);
        check(sensor.H_Scale >= 0 && sensor.H_Scale <= 17);
        check(sensor.analogInputAuto.MesDelayTime >= 0 && sensor.analogInputAuto.MesDelayTime <= 30);
        for (const auto& row : sensor.yAxis.scale)
            for (const auto& axis : row)
                check(axis.topMantissa >= 1 && axis.topMantissa <= 9 && axis.bottomMantissa >= 1
                      && axis.bottomMantissa <= 9);
        break;
    }
    default: {
        const ztx::GraphLayoutSettings layout = ztx::readGraphLayout(ini);
        check(layout.columns >= 1 && layout.rows >= 1 && layout.columns * layout.rows <= ztx::kSensors);
        for (int n = 1; n <= ztx::kSensors; ++n) {
            const ztx::GraphLayoutCell& cell = layout.sensor[size_t(n)];
            check(cell.column >= 1 && cell.column <= layout.columns);
            check(!cell.shown || (cell.row >= 1 && cell.row <= layout.rows));
        }
        ztx::readGasDefinitions(ini);
        break;
    }
    }

    if (store.loadBytes(bytes) == ztx::RecipeStore::LoadResult::Loaded) {
        check(store.fileBytes().size() >= qsizetype(ztx::RecipeStore::kUserSlots) * ztx::kRecipeRecordSize);
        // Records are kept as read; the range check names the bad ones.
        const qsizetype records = std::min<qsizetype>(bytes.size() / ztx::kRecipeRecordSize, ztx::RecipeStore::kUserSlots);
        for (int slot = 0; slot < int(records); ++slot) {
            check(ztx::recipeRecordBytes(std::as_const(store)[slot]) == bytes.sliced(qsizetype(slot) * ztx::kRecipeRecordSize, ztx::kRecipeRecordSize));
            if (const auto fault = ztx::recipeRangeFault(std::as_const(store)[slot]))
                check(!ztx::recipeRangeFaultText(*fault).isEmpty());
        }
    }

    ztx::GasNameTable names;
    names.loadBytes(bytes);
    check(names.fileBytes().size() == ztx::kGasNameFileSize);

    double value = 0;
    const int result = ztx::EvaluateFormula(bytes.first(std::min<qsizetype>(bytes.size(), 600)), value);
    check(result == ztx::FormulaOk || (result <= -1 && result >= -6));
    return 0;
}
