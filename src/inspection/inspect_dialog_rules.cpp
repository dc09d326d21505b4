#include "inspection/inspect_dialog_rules.h"

#include "platform/codepage.h"
#include "recipes/recipe_record.h"
#include "recipes/recipe_store.h"

namespace ztx {

namespace {

enum ModeBit : unsigned
{
    Sc = 1u << 1,
    Tr = 1u << 2,
    An = 1u << 3,
    De = 1u << 5,
    He = 1u << 6
};

enum class Messages
{
    Prefixed,
    Unprefixed,
    Own
};

struct Rule
{
    int steps;
    bool enables;
    unsigned shown[2];    // step 1, the later steps
    unsigned accepted[2]; // step 1, the later steps
    bool autoSave;
    // The end-time test: 0 none, 1 every step, 2 step 2 only.
    int endTime;
    Messages messages;
    const char* modeBody[2];   // step 1, the later steps
    const char* selectBody[2]; // step 1, the later steps
};

constexpr const char* kAnalog = "Analogモードのレシピを選択して下さい";
constexpr const char* kAny = "Trend又はScan又はAnalogモードのレシピを選択して下さい";
constexpr const char* kTrend = "Trendモードのレシピを選択して下さい";
constexpr const char* kHe = "Heリークモードのレシピを選択して下さい";
constexpr const char* kAutoSave = "レシピ内でデータ保存を「自動保存」に設定して下さい";
constexpr const char* kEndTime = "レシピ内で測定終了時間を「指定」に設定して下さい";

const Rule kSensRule{0, true, {Tr, Tr}, {Tr, Tr}, true, 1, Messages::Prefixed, {kTrend, kTrend}, {kTrend, kTrend}};
const Rule kTrendOnly{1, false, {Tr, Tr}, {Tr, Tr}, true, 1, Messages::Unprefixed, {kTrend, kTrend}, {kTrend, kTrend}};
const Rule kAnalogOne{1, false, {An, An}, {An, An}, true, 0, Messages::Prefixed, {kAnalog, kAnalog}, {kAnalog, kAnalog}};

Rule ruleOf(InspectDialogKind kind)
{
    Rule r{};
    switch (kind) {
    case InspectDialogKind::Base:
        return {2, true, {An, An}, {An, Sc | Tr | An}, true, 2, Messages::Prefixed, {kAnalog, kAny}, {kAnalog, kAnalog}};
    case InspectDialogKind::Degas:
        return {1,  false, {De, De}, {De, De}, false, 0, Messages::Own, {"Degasモードのレシピを選択して下さい", nullptr},
                {"デガスモードを選択して下さい", nullptr}};
    case InspectDialogKind::Inspect:
        return {5, true, {Sc | Tr | An, Sc | Tr | An}, {Sc | Tr | An, Sc | Tr | An}, true, 1, Messages::Prefixed,
                {kAny, kAny}, {kAny, kAny}};
    case InspectDialogKind::LeakTest:
        return {1, false, {He, He}, {He, He}, true, 1, Messages::Unprefixed, {kHe, kHe}, {kHe, kHe}};
    case InspectDialogKind::Linearity:
    case InspectDialogKind::Local: return kTrendOnly;
    case InspectDialogKind::TpCalib:
        r = kTrendOnly;
        r.steps = 2;
        r.selectBody[1] = "レシピをTrendモードの選択して下さい";
        return r;
    case InspectDialogKind::Sens:
    case InspectDialogKind::SensPDW: r = kSensRule; r.steps = 4; return r;
    case InspectDialogKind::SensKDW: r = kSensRule; r.steps = 6; return r;
    case InspectDialogKind::SensTDW: r = kSensRule; r.steps = 2; return r;
    case InspectDialogKind::Resolution:
    case InspectDialogKind::Mass: return kAnalogOne;
    case InspectDialogKind::ZB:
    case InspectDialogKind::Parameter:
    case InspectDialogKind::Count: break;
    }
    return r;
}

bool has(unsigned bits, int mode)
{
    return mode >= 0 && mode < 32 && (bits & (1u << unsigned(mode))) != 0;
}

QString prefix(InspectDialogKind kind, int step)
{
    // KDW's steps 5 and 6 carry an ASCII digit before the full-width colon.
    if (kind == InspectDialogKind::SensKDW && step >= 4)
        return QStringLiteral("レシピ%1：").arg(step + 1);
    return QStringLiteral("レシピ") + QChar(char16_t(0xFF11 + step)) + QStringLiteral("：");
}

// The leading decimal number as the C library reads it, and whether
// nothing follows it.
std::pair<long, bool> leadingNumber(const QString& text)
{
    const QByteArray b = text.toLatin1();
    int i = 0;
    while (i < b.size() && (b[i] == ' ' || b[i] == '\t'))
        ++i;
    int sign = 1;
    if (i < b.size() && (b[i] == '+' || b[i] == '-'))
        sign = b[i++] == '-' ? -1 : 1;
    long value = 0;
    while (i < b.size() && b[i] >= '0' && b[i] <= '9' && value < 100000)
        value = value * 10 + (b[i++] - '0');
    while (i < b.size() && b[i] >= '0' && b[i] <= '9')
        ++i;
    // Non-Latin-1 characters became '?', which is no digit either.
    return {sign * value, i == b.size()};
}

} // namespace

int inspectCheckedSteps(InspectDialogKind kind)
{
    return ruleOf(kind).steps;
}

bool inspectHasEnables(InspectDialogKind kind)
{
    return ruleOf(kind).enables;
}

bool inspectModeShown(InspectDialogKind kind, int step, int mode)
{
    return has(ruleOf(kind).shown[step == 0 ? 0 : 1], mode);
}

QString inspectSelectMessage(InspectDialogKind kind, int step)
{
    const char* body = ruleOf(kind).selectBody[step == 0 ? 0 : 1];
    return body ? QString::fromUtf8(body) : QString();
}

const RecipeRecord* inspectRecipe(const RecipeStore& recipes, int r)
{
    if (r < 0 || r > 999)
        return nullptr;
    return recipes.slot(r);
}

QString inspectRecipeLabel(InspectDialogKind kind, int step, const RecipeStore& recipes, int r)
{
    const RecipeRecord* rec = inspectRecipe(recipes, r);
    if (!rec || !inspectModeShown(kind, step, rec->mode))
        return {};
    return QStringLiteral("No.%1 : %2").arg(r).arg(fromCp932(QByteArrayView(rec->name, qstrnlen(rec->name, sizeof rec->name))));
}

std::optional<QString> inspectOkCheck(InspectDialogKind kind, const InspectDialogValues& values,
                                      const RecipeStore& recipes)
{
    const Rule rule = ruleOf(kind);
    for (int step = 0; step < rule.steps; ++step) {
        if (rule.enables && values.enable[size_t(step)] == 0)
            continue;
        const size_t at = step == 0 ? 0 : 1;
        const bool prefixed = rule.messages == Messages::Prefixed;
        const auto say = [&](const char* body) {
            return prefixed ? prefix(kind, step) + QString::fromUtf8(body) : QString::fromUtf8(body);
        };
        const RecipeRecord* rec = inspectRecipe(recipes, values.recipe[size_t(step)]);
        if (!rec || !has(rule.accepted[at], rec->mode))
            return say(rule.modeBody[at]);
        if (rule.messages == Messages::Own)
            continue;
        if (rule.autoSave && rec->dataSaveMode != 0)
            return say(kAutoSave);
        const bool endTest = rule.endTime == 1 || (rule.endTime == 2 && step == 1);
        if (endTest) {
            const bool scan = rec->mode == 1;
            const bool timed = rec->mode == 2 || rec->mode == 6;
            if ((scan && rec->run.scanRunKind != 1) || (timed && rec->run.trendRunKind != 1))
                return say(kEndTime);
        }
    }
    return std::nullopt;
}

std::optional<QString> inspectZbCheck(const QString& mz, const QString& vs)
{
    const auto [m, mClean] = leadingNumber(mz);
    if (m < 2 || m > 10 || !mClean)
        return QStringLiteral("m/zは2~10の値を入力して下さい");
    const auto [v, vClean] = leadingNumber(vs);
    if (v < 100 || v > 120 || !vClean)
        return QStringLiteral("VSは100~120の値を入力して下さい");
    return std::nullopt;
}

} // namespace ztx
