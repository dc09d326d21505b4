// The step settings of the inspection procedures: the values a settings
// dialog shows and hands back, and their sections of the settings file of
// the sensor's model, "Inspect%d.INI" in the program folder. Texts stay code
// page 932 bytes from the file to the dialog's edit.
#pragma once

#include <QByteArray>
#include <QString>

#include <array>

namespace ztx {

// The fifteen settings dialogs, one per procedure section (SENS has one per
// sensor kind).
enum class InspectDialogKind : int
{
    Base,
    Degas,
    Inspect,
    LeakTest,
    Linearity,
    Sens,
    TpCalib,
    SensPDW,
    SensKDW,
    SensTDW,
    Local,
    ZB,
    Parameter,
    Resolution,
    Mass,
    Count
};

inline constexpr int kInspectMaxSteps = 6;

struct InspectDialogValues
{
    int sensorNo = 0;
    std::array<QByteArray, kInspectMaxSteps> text;
    std::array<int, kInspectMaxSteps> recipe{-1, -1, -1, -1, -1, -1};
    std::array<int, kInspectMaxSteps> waitTime{};
    std::array<int, kInspectMaxSteps> enable{1, 1, 1, 1, 1, 1};
    std::array<int, kInspectMaxSteps> measTime{};
    int analogMeasTime = 10;
    QByteArray mz = "000";
    QByteArray vs = "000";
    int saveOnly = 0;
};

// What a dialog kind holds and where its keys are.
struct InspectSectionLayout
{
    const char* section;
    int templateId;
    int steps;
    // Keys "Text1".. for several steps, "Text" for one.
    bool numbered;
    bool texts;
    bool recipes;
    bool waitTimes;
    bool enables;
    bool measTimes;
    bool analogMeasTime;
    bool zbTexts;
};

const InspectSectionLayout& inspectSectionLayout(InspectDialogKind kind);
// The class name of the dialog ("CDlgInspectBase") and the name of its
// picture ("base" for dlg_inspect_base.png).
const char* inspectDialogClassName(InspectDialogKind kind);
const char* inspectDialogShortName(InspectDialogKind kind);

// The defaults of the section: texts (UTF-8 in the sources, here as their
// code page 932 bytes), recipes -1, times 0, enables on.
InspectDialogValues inspectDefaults(InspectDialogKind kind);

// "Inspect%d.INI" of the sensor type index, in `folder`'s terms.
QString inspectFileName(int sensorType);

// Reads the section: a missing file, section or key gives its default, a
// recipe outside -1..999 is none, texts are cut to 127 bytes, an enable
// other than 1 is off.
InspectDialogValues readInspectSection(InspectDialogKind kind, const QString& file);
// Writes every key of the section, key by key; false when the file could
// not be written (the keys that failed are not stored).
bool writeInspectSection(InspectDialogKind kind, const InspectDialogValues& values, const QString& file);

} // namespace ztx
