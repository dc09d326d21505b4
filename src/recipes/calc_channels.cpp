#include "recipes/calc_channels.h"

#include "platform/codepage.h"
#include "platform/number_text.h"

#include <QList>

#include <climits>
#include <cstring>

namespace ztx {

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The number of a text's leading digits, 0 without any; large values stop
// growing, as no mass number or channel number comes near them.
qint64 leadingNumber(QByteArrayView text)
{
    qint64 n = 0;
    for (char c : text) {
        if (!isDigit(c))
            break;
        n = qMin<qint64>(n * 10 + (c - '0'), INT_MAX);
    }
    return n;
}

bool digitsOnly(QByteArrayView text)
{
    for (char c : text)
        if (!isDigit(c))
            return false;
    return true;
}

QList<QByteArrayView> listPieces(QByteArrayView list)
{
    QList<QByteArrayView> pieces;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= list.size(); ++i) {
        if (i == list.size() || list[i] == ',') {
            if (i > start)
                pieces.append(list.sliced(start, i - start));
            start = i + 1;
        }
    }
    return pieces;
}

QByteArray limitText(qint32 mode, float limit)
{
    return mode != 0 ? formatText("%10.2e", double(limit)) : QByteArray();
}

template <typename Entry, size_t N>
void removeEntry(std::array<Entry, N>& table, int index)
{
    if (index < 0 || index >= int(N))
        return;
    for (size_t i = size_t(index); i + 1 < N; ++i)
        table[i] = table[i + 1];
    std::memset(&table[N - 1], 0, sizeof(Entry));
}

// The list with channel `deleted` (1-based) taken out and the higher
// channels renumbered; nothing when the list does not change.
std::optional<QByteArray> renumberedList(QByteArrayView list, qint64 deleted)
{
    QList<QByteArray> kept;
    bool changed = false;
    for (QByteArrayView piece : listPieces(list)) {
        if (digitsOnly(piece)) {
            const qint64 n = leadingNumber(piece);
            if (n == deleted) {
                changed = true;
                continue;
            }
            if (n > deleted && n <= kCalcChannels) {
                kept.append(QByteArray::number(n - 1));
                changed = true;
                continue;
            }
        }
        kept.append(piece.toByteArray());
    }
    if (!changed)
        return std::nullopt;
    return kept.join(',');
}

} // namespace

QString undefinedCalcChannelMessage(qint64 number)
{
    return QStringLiteral("Abnormal Formula (Undefine Calc Fomula [%1])").arg(number);
}

QString calcChannelWithoutLimitMessage(qint64 number)
{
    return QStringLiteral("Abnormal Formula (Undefine Calc Fomula[Upper or Lower] [%1])").arg(number);
}

QByteArray fieldText(const char (&field)[kCalcTextField])
{
    return QByteArray(field, qsizetype(strnlen(field, kCalcTextField)));
}

void setFieldText(char (&field)[kCalcTextField], QByteArrayView text)
{
    const QByteArray cut = cp932Prefix(text, kCalcTextMax);
    std::memcpy(field, cut.constData(), size_t(cut.size()));
    field[cut.size()] = '\0';
}

std::array<QByteArray, 6> calcChannelRowTexts(const CalcChannelEntry& e, int number)
{
    return {formatText("%3ld", number),
            fieldText(e.description),
            fieldText(e.formula),
            limitText(e.upperMode, e.upperLimit),
            limitText(e.lowerMode, e.lowerLimit),
            e.upperMode == 1 || e.lowerMode == 1 ? QByteArray("Enable") : QByteArray()};
}

std::array<QByteArray, 3> andAlarmRowTexts(const AndAlarmEntry& e, int number)
{
    return {formatText("%3ld", number), fieldText(e.description), fieldText(e.list)};
}

CalcChannelEntry newCalcChannelEntry()
{
    CalcChannelEntry e;
    std::memset(&e, 0, sizeof e);
    e.upperLimit = 1.0e-14f;
    e.lowerLimit = 1.0e-14f;
    return e;
}

void deleteCalcChannel(CalcChannelTable& channels, AndAlarmTable& andAlarms, int index)
{
    if (index < 0 || index >= kCalcChannels)
        return;
    removeEntry(channels, index);
    const qint64 deleted = index + 1;
    for (int a = 0; a < kAndAlarms;) {
        AndAlarmEntry& alarm = andAlarms[size_t(a)];
        if (alarm.defined != 0) {
            if (const auto list = renumberedList(fieldText(alarm.list), deleted)) {
                setFieldText(alarm.list, *list);
                alarm.defined = list->isEmpty() ? 0 : 1;
                if (alarm.defined == 0) {
                    // Its later alarms move up into this place: look at it again.
                    removeEntry(andAlarms, a);
                    continue;
                }
            }
        }
        ++a;
    }
}

void deleteAndAlarm(AndAlarmTable& andAlarms, int index)
{
    removeEntry(andAlarms, index);
}

std::optional<QString> checkAndAlarmList(QByteArrayView list, const CalcChannelTable& channels)
{
    for (QByteArrayView piece : listPieces(list)) {
        if (!digitsOnly(piece))
            return QString::fromLatin1(kAbnormalAndList);
        const qint64 n = leadingNumber(piece);
        if (n < 1 || n > kCalcChannels || channels[size_t(n - 1)].defined == 0)
            return undefinedCalcChannelMessage(n);
        const CalcChannelEntry& e = channels[size_t(n - 1)];
        if (e.upperMode == 0 && e.lowerMode == 0)
            return calcChannelWithoutLimitMessage(n);
    }
    return std::nullopt;
}

std::optional<QString> checkAndAlarmTexts(QByteArrayView description, QByteArrayView list,
                                          const CalcChannelTable& channels)
{
    if (cp932Prefix(description, kCalcTextMax).isEmpty())
        return QString::fromLatin1(kAbnormalDescription);
    const QByteArray text = cp932Prefix(list, kCalcTextMax);
    if (text.isEmpty())
        return QString::fromLatin1(kAbnormalFormulaLength);
    return checkAndAlarmList(text, channels);
}

std::optional<QString> checkCalcFormula(QByteArrayView description, QByteArrayView formula,
                                        const FormulaCheckInput& in, const FormulaEvaluator& evaluate)
{
    if (cp932Prefix(description, kCalcTextMax).isEmpty())
        return QString::fromLatin1(kAbnormalDescription);
    const QByteArray text = cp932Prefix(formula, kCalcTextMax);
    if (text.isEmpty())
        return QString::fromLatin1(kAbnormalFormulaLength);

    // SUM(a,b) over the sweep range becomes its S, which then reads 1.
    QByteArray copy;
    for (qsizetype i = 0; i < text.size();) {
        if (i + 4 <= text.size() && QByteArrayView(text).sliced(i, 4).compare("SUM(", Qt::CaseInsensitive) == 0) {
            const qsizetype comma = text.indexOf(',', i + 4);
            if (comma < 0)
                return QString::fromLatin1(kAbnormalSumFormat0);
            const qint64 a = leadingNumber(QByteArrayView(text).sliced(i + 4, comma - i - 4));
            if (a < in.firstMass || a > in.lastMass)
                return QString::fromLatin1(kAbnormalSumFormat1);
            const qsizetype close = text.indexOf(')', comma + 1);
            if (close < 0)
                return QString::fromLatin1(kAbnormalSumFormat0);
            const qint64 b = leadingNumber(QByteArrayView(text).sliced(comma + 1, close - comma - 1));
            if (b < a || b > in.lastMass)
                return QString::fromLatin1(kAbnormalSumFormat2);
            copy.append(text[i]);
            i = close + 1;
            continue;
        }
        copy.append(text[i]);
        ++i;
    }

    // The previous token: 0 start, 1 digit, 2 operator, 3 variable, 4 "(", 5 ")".
    enum : int { Start, Digit, Operator, Variable, Open, Close };
    int state = Start;
    int opened = 0;
    int closed = 0;
    const auto refuse = [] { return std::optional<QString>(QString::fromLatin1(kAbnormalFormula)); };
    for (char& c : copy) {
        const bool afterValue = state == Digit || state == Variable || state == Close;
        if (isDigit(c)) {
            if (state == Variable || state == Close)
                return refuse();
            state = Digit;
        } else if (c == '+' || c == '-' || c == '*' || c == '/') {
            if (!afterValue)
                return refuse();
            state = Operator;
        } else if ((c >= 'A' && c <= 'E') || c == 'S') {
            if (afterValue || (c != 'S' && !in.bound[size_t(c - 'A')]))
                return refuse();
            c = '1';
            state = Variable;
        } else if (c == '(') {
            if (afterValue)
                return refuse();
            ++opened;
            state = Open;
        } else if (c == ')') {
            if (!afterValue)
                return refuse();
            ++closed;
            state = Close;
        } else {
            return refuse();
        }
    }
    if (opened != closed)
        return refuse();

    // The value is not judged: A-B reads 0, A/(B-C) divides by zero.
    double value = 0;
    const int result = evaluate ? evaluate(copy, value) : 0;
    if (result <= 0 && result != kFormulaDivisionByZero)
        return refuse();
    return std::nullopt;
}

AlarmBand alarmBand(bool upperOn, bool lowerOn, double upper, double lower)
{
    if (upperOn && lowerOn)
        return lower > upper ? AlarmBand::Between : AlarmBand::Outside;
    if (upperOn)
        return AlarmBand::Above;
    if (lowerOn)
        return AlarmBand::Below;
    return AlarmBand::None;
}

} // namespace ztx
