#include "sensorsim/command_pattern.h"

namespace ztx::sim {

namespace {
bool digit(char c)
{
    return c >= '0' && c <= '9';
}
} // namespace

bool matchCommand(QByteArrayView pattern, QByteArrayView text, QList<int>* numbers)
{
    QList<int> found;
    qsizetype p = 0;
    qsizetype t = 0;
    bool inNumber = false;
    long long number = 0;
    auto closeNumber = [&] {
        if (inNumber)
            found.append(static_cast<int>(number));
        inNumber = false;
        number = 0;
    };
    while (p < pattern.size()) {
        const char c = pattern[p];
        if (c == '*') {
            closeNumber();
            t = text.size();
            ++p;
            continue;
        }
        if (c == '|') {
            closeNumber();
            ++p;
            continue;
        }
        if (c == '#') {
            if (t >= text.size() || !digit(text[t]))
                return false;
            inNumber = true;
            number = number * 10 + (text[t] - '0');
            ++t;
            ++p;
            continue;
        }
        if (c == '+') {
            closeNumber();
            if (t >= text.size() || !digit(text[t]))
                return false;
            while (t < text.size() && digit(text[t]) && number < 100000000LL)
                number = number * 10 + (text[t++] - '0');
            if (t < text.size() && digit(text[t]))
                return false;
            inNumber = true;
            closeNumber();
            ++p;
            continue;
        }
        closeNumber();
        if (t >= text.size() || text[t] != c)
            return false;
        ++t;
        ++p;
    }
    closeNumber();
    if (t != text.size())
        return false;
    if (numbers != nullptr)
        *numbers = found;
    return true;
}

} // namespace ztx::sim
