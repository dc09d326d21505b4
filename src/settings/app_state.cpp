#include "settings/app_state.h"

#include "platform/private_profile.h"
#include "platform/program_folder.h"
#include "settings/default_recipes.h"

#include <QLoggingCategory>
#include <QStringList>

#include <utility>

Q_LOGGING_CATEGORY(lcStartup, "ztx.startup")

namespace ztx {

namespace {

// The unusable recipes the start-up box names; the rest are counted.
constexpr int kNamedUnusableRecipes = 10;

} // namespace

AppState::AppState()
{
    colorTable = defaultColorTable();
    TrendSpanLabels = makeTrendSpanLabels();
    graphLayout = defaultGraphLayout();
    gasNames.setDefaultNames();
}

StartupFiles StartupFiles::inProgramFolder(const QString& profilePath)
{
    StartupFiles f;
    f.programSettings = programSettingsPath();
    f.plcInterface = plcInterfaceFilePath();
    f.profile = profilePath;
    f.graphLayout = graphLayoutFilePath();
    f.peakAlarm = peakAlarmFilePath();
    f.recipeFile = recipeFilePath();
    f.gasNames = gasNameFilePath();
    return f;
}

QString recipeFilePath()
{
    return programFile(QStringLiteral("PendrixZTX.RCP"));
}

void loadStartupSettings(AppState& state, const StartupFiles& files, QDate today)
{
    const PrivateProfileFile ini = PrivateProfileFile::load(files.programSettings);
    static_cast<ProgramSettings&>(state) = readProgramSettings(ini, &state.notices);

    state.chamberNames = ReadChamberNames(PrivateProfileFile::load(files.plcInterface));

    const ProfileSettings profile = readProfileSettings(PrivateProfileFile::load(files.profile), state);
    state.general = profile.general;
    state.print = profile.print;
    state.colorTable = profile.colors;
    state.trendGraphColorSlots = profile.trendColors;
    state.sensorSettings = profile.sensor;
    // A data folder of another system would put the run files into the
    // working folder: the sensor's folder in the program folder instead.
    for (int n = 1; n <= kSensors; ++n) {
        QString& folder = state.sensorSettings[size_t(n)].SaveFolder;
        if (isFolderSettingOfThisSystem(folder))
            continue;
        const QString used = defaultSensorSettings(n, state).SaveFolder;
        state.notices.push_back(refusedFolderNotice(QStringLiteral("[Sensor%1] SaveFolder").arg(n),
                                                    folder, used));
        folder = used;
    }

    state.graphLayout = readGraphLayout(PrivateProfileFile::load(files.graphLayout));
    state.GraphOnly = 0;

    state.gasDefinitions = readGasDefinitions(PrivateProfileFile::load(files.peakAlarm));

    state.sensorTypes = readSensorTypeTable(ini);

    state.recipes.setInspectionMode(state.InspectionFlag != 0);
    QString error;
    switch (state.recipes.loadFile(files.recipeFile, &error)) {
    case RecipeStore::LoadResult::Loaded:
    case RecipeStore::LoadResult::Missing: break;
    case RecipeStore::LoadResult::Unrecognised:
        state.notices.push_back(
            {QString::fromLatin1(kRecipeFileUnrecognised), QStringLiteral("PendrixZTX"), StartupNotice::Exclamation});
        break;
    case RecipeStore::LoadResult::ReadError:
        state.notices.push_back({error, QStringLiteral("PendrixZTX"), StartupNotice::Stop});
        break;
    }
    // The records stay as read, also those outside the ranges: they are
    // named once here and cannot be used, and a save writes them back. A
    // damaged file may hold hundreds of them: each is logged, and one box
    // names the first ten and counts them all.
    QStringList unusable;
    int unusableCount = 0;
    for (int slot = 0; slot < state.recipes.listedSlots(); ++slot) {
        const RecipeRecord& r = std::as_const(state.recipes)[slot];
        const std::optional<RecipeRangeFault> fault = recipeRangeFault(r);
        if (!fault)
            continue;
        const QString text = QStringLiteral("Recipe %1 \"%2\" cannot be used: %3")
                                 .arg(slot + 1)
                                 .arg(QString::fromLatin1(r.nameText()), recipeRangeFaultText(*fault));
        qCWarning(lcStartup).noquote() << text;
        if (++unusableCount <= kNamedUnusableRecipes)
            unusable.push_back(text);
    }
    if (unusableCount > kNamedUnusableRecipes)
        unusable.push_back(QStringLiteral("%1 recipes cannot be used; the first %2 are named.")
                               .arg(unusableCount)
                               .arg(kNamedUnusableRecipes));
    if (unusableCount > 0)
        state.notices.push_back({unusable.join(QLatin1Char('\n')), QStringLiteral("PendrixZTX"),
                                 StartupNotice::Exclamation});
    // The default slots are never in the file; the settings file fills them.
    applyDefaultRecipes(ini, state.sensorTypes, state.recipes);

    if (!loadGasNameFile(state.gasNames, files.gasNames))
        qCInfo(lcStartup) << "no usable gas-name file, default names in use";

    const QByteArray date = QByteArray::number(today.year()).rightJustified(4, ' ') + '/'
                            + QByteArray::number(today.month()).rightJustified(2, '0') + '/'
                            + QByteArray::number(today.day()).rightJustified(2, '0');
    for (int n = 1; n <= kSensors; ++n)
        state.sensorState[size_t(n)].HeTargetDate = date;
    state.TrendSpanLabels = makeTrendSpanLabels();
}

} // namespace ztx
