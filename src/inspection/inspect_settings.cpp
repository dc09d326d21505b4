#include "inspection/inspect_settings.h"

#include "platform/codepage.h"
#include "platform/private_profile.h"

namespace ztx {

namespace {

constexpr int kTextBuffer = 128;

//                          section      tmpl steps numbered texts recipes wait  enable meas  analog zb
const InspectSectionLayout kLayouts[] = {
    /* Base       */ {"BASE", 425, 2, true, true, true, true, true, true, false, false},
    /* Degas      */ {"DEGAS", 426, 1, false, false, true, false, false, false, false, false},
    /* Inspect    */ {"INSPECT", 427, 5, true, true, true, true, true, false, true, false},
    /* LeakTest   */ {"LEAKTEST", 428, 1, false, true, true, false, false, false, false, false},
    /* Linearity  */ {"LINEARITY", 429, 1, false, true, true, false, false, false, false, false},
    /* Sens       */ {"SENS", 432, 4, true, true, true, true, true, false, false, false},
    /* TpCalib    */ {"TP_CALIB", 433, 2, true, true, true, true, false, false, false, false},
    /* SensPDW    */ {"SENS", 436, 4, true, true, true, true, true, false, false, false},
    /* SensKDW    */ {"SENS", 437, 6, true, true, true, true, true, false, false, false},
    /* SensTDW    */ {"SENS", 438, 2, true, true, true, true, true, false, false, false},
    /* Local      */ {"LOCAL", 439, 1, false, true, true, false, false, false, false, false},
    /* ZB         */ {"ZB", 440, 0, false, false, false, false, false, false, false, true},
    /* Parameter  */ {"PARAMETER", 441, 1, false, true, false, false, false, false, false, false},
    /* Resolution */ {"RESO", 444, 1, false, true, true, true, false, true, false, false},
    /* Mass       */ {"MASS", 445, 1, false, true, true, true, false, true, false, false},
};
static_assert(std::size(kLayouts) == size_t(InspectDialogKind::Count));

struct Names
{
    const char* className;
    const char* shortName;
    std::array<const char*, kInspectMaxSteps> texts;
};

const Names kNames[] = {
    {"CDlgInspectBase", "base", {"_FC", "_SEM"}},
    {"CDlgInspectDegas", "degas", {}},
    {"CDlgInspectInspect", "inspect", {"_残留ガス", "_残留ガス", "_残留ガス", "_5種ガス", "_5種ガス"}},
    {"CDlgInspectLeakTest", "leak_test", {"_リークテスト"}},
    {"CDlgInspectLinearity", "linearity", {"_リニアリティ"}},
    {"CDlgInspectSens", "sens", {"_F2_FC", "_F2_SEM", "_F1_FC", "_F1_SEM"}},
    {"CDlgInspectTpCalib", "tp_calib", {"_全圧補正前", "_全圧補正後"}},
    {"CDlgInspectSensPDW", "sens_pdw", {"_FC_400uA", "_SE_400uA", "_FC_100uA", "_SE_100uA"}},
    {"CDlgInspectSensKDW",
     "sens_kdw",
     {"_F2_FC_1000uA", "_F2_FC_500uA", "_F2_SEM_500uA", "_F1_FC_1000uA", "_F1_FC_500uA", "_F1_SEM_500uA"}},
    {"CDlgInspectSensTDW", "sens_tdw", {"_F1_FC", "_F1_SE"}},
    {"CDlgInspectLocal", "local", {"_ローカル確認"}},
    {"CDlgInspectZB", "zb", {}},
    {"CDlgInspectParameter", "parameter", {"_パラメータ"}},
    {"CDlgInspectResolution", "resolution", {"_分解能"}},
    {"CDlgInspectMass", "mass", {"_質量数校正"}},
};
static_assert(std::size(kNames) == size_t(InspectDialogKind::Count));

QByteArray keyOf(const InspectSectionLayout& l, const char* key, int step)
{
    QByteArray k(key);
    if (l.numbered)
        k += QByteArray::number(step + 1);
    return k;
}

int recipeOrNone(int r)
{
    // A hand-edited number never indexes outside the recipe table.
    return r >= -1 && r <= 999 ? r : -1;
}

} // namespace

const InspectSectionLayout& inspectSectionLayout(InspectDialogKind kind)
{
    return kLayouts[size_t(kind)];
}

const char* inspectDialogClassName(InspectDialogKind kind)
{
    return kNames[size_t(kind)].className;
}

const char* inspectDialogShortName(InspectDialogKind kind)
{
    return kNames[size_t(kind)].shortName;
}

InspectDialogValues inspectDefaults(InspectDialogKind kind)
{
    InspectDialogValues v;
    const Names& n = kNames[size_t(kind)];
    for (int i = 0; i < kInspectMaxSteps; ++i)
        if (n.texts[size_t(i)])
            v.text[size_t(i)] = toCp932(QString::fromUtf8(n.texts[size_t(i)]));
    return v;
}

QString inspectFileName(int sensorType)
{
    return QStringLiteral("Inspect%1.INI").arg(sensorType);
}

InspectDialogValues readInspectSection(InspectDialogKind kind, const QString& file)
{
    const InspectSectionLayout& l = inspectSectionLayout(kind);
    InspectDialogValues v = inspectDefaults(kind);
    const QByteArray s(l.section);
    for (int i = 0; i < l.steps; ++i) {
        const size_t k = size_t(i);
        if (l.texts)
            v.text[k] = GetPrivateProfileString(s, keyOf(l, "Text", i), v.text[k], kTextBuffer, file);
        if (l.recipes)
            v.recipe[k] = recipeOrNone(GetPrivateProfileInt(s, keyOf(l, "RecipeNum", i), -1, file));
        if (l.waitTimes)
            v.waitTime[k] = GetPrivateProfileInt(s, keyOf(l, "WaitTime", i), 0, file);
        if (l.enables)
            v.enable[k] = GetPrivateProfileInt(s, keyOf(l, "Enable", i), 1, file) == 1 ? 1 : 0;
        if (l.measTimes)
            v.measTime[k] = GetPrivateProfileInt(s, keyOf(l, "MeasTime", i), 0, file);
    }
    if (l.analogMeasTime)
        v.analogMeasTime = GetPrivateProfileInt(s, "AnalogMeasTime", 10, file);
    if (l.zbTexts) {
        v.mz = GetPrivateProfileString(s, "m/z", "000", kTextBuffer, file);
        v.vs = GetPrivateProfileString(s, "VS", "000", kTextBuffer, file);
    }
    return v;
}

bool writeInspectSection(InspectDialogKind kind, const InspectDialogValues& v, const QString& file)
{
    const InspectSectionLayout& l = inspectSectionLayout(kind);
    const QByteArray s(l.section);
    bool ok = true;
    const auto put = [&](const QByteArray& key, const QByteArray& value) {
        ok = WritePrivateProfileString(s, key, QByteArrayView(value), file) && ok;
    };
    const auto putInt = [&](const QByteArray& key, int value) { put(key, QByteArray::number(value)); };
    for (int i = 0; i < l.steps; ++i) {
        const size_t k = size_t(i);
        if (l.texts)
            put(keyOf(l, "Text", i), v.text[k]);
        if (l.recipes)
            putInt(keyOf(l, "RecipeNum", i), v.recipe[k]);
        if (l.waitTimes)
            putInt(keyOf(l, "WaitTime", i), v.waitTime[k]);
        if (l.enables)
            putInt(keyOf(l, "Enable", i), v.enable[k] == 1 ? 1 : 0);
        if (l.measTimes)
            putInt(keyOf(l, "MeasTime", i), v.measTime[k]);
    }
    if (l.analogMeasTime)
        putInt("AnalogMeasTime", v.analogMeasTime);
    if (l.zbTexts) {
        put("m/z", v.mz);
        put("VS", v.vs);
    }
    return ok;
}

} // namespace ztx
