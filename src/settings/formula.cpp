#include "settings/formula.h"

#include "platform/value_text.h"

#include <QByteArray>

#include <vector>

namespace ztx {

namespace {

constexpr qsizetype kMaxFormulaLength = 510;
constexpr qsizetype kMaxNumberLength = 64;
constexpr size_t kMaxPending = 511;

bool isOperator(char c)
{
    return c == '+' || c == '-' || c == '*' || c == '/';
}

int precedence(char op)
{
    return op == '*' || op == '/' ? 2 : 1;
}

struct Token
{
    char op = 0; // 0 for a number
    double number = 0;
};

} // namespace

int EvaluateFormula(QByteArrayView text, double& value)
{
    if (text.isEmpty())
        return FormulaEmpty;
    if (text.size() >= kMaxFormulaLength)
        return FormulaTooLong;
    for (char c : text) {
        if (!((c >= '0' && c <= '9') || c == '.' || isOperator(c) || c == '(' || c == ')'))
            return FormulaBadCharacter;
    }

    // The whole text is one parenthesised group.
    const QByteArray wrapped = "(" + text.toByteArray() + ")";

    // Infix to postfix.
    std::vector<Token> postfix;
    std::vector<char> operators;
    for (qsizetype i = 0; i < wrapped.size();) {
        const char c = wrapped[i];
        if ((c >= '0' && c <= '9') || c == '.') {
            qsizetype end = i;
            while (end < wrapped.size() && ((wrapped[end] >= '0' && wrapped[end] <= '9') || wrapped[end] == '.'))
                ++end;
            if (end - i >= kMaxNumberLength)
                return FormulaMalformed;
            postfix.push_back({0, textToDouble(QByteArrayView(wrapped).sliced(i, end - i))});
            i = end;
        } else if (c == '(') {
            operators.push_back(c);
            ++i;
        } else if (c == ')') {
            while (!operators.empty() && operators.back() != '(') {
                postfix.push_back({operators.back(), 0});
                operators.pop_back();
            }
            if (operators.empty())
                return FormulaMalformed;
            operators.pop_back();
            ++i;
        } else {
            while (!operators.empty() && operators.back() != '(' && precedence(operators.back()) >= precedence(c)) {
                postfix.push_back({operators.back(), 0});
                operators.pop_back();
            }
            operators.push_back(c);
            ++i;
        }
        if (operators.size() > kMaxPending || postfix.size() > kMaxPending)
            return FormulaMalformed;
    }
    if (!operators.empty())
        return FormulaMalformed;

    std::vector<double> stack;
    for (const Token& t : postfix) {
        if (t.op == 0) {
            stack.push_back(t.number);
            continue;
        }
        if (stack.size() < 2)
            return FormulaMissingOperand;
        const double b = stack.back();
        stack.pop_back();
        const double a = stack.back();
        double r = 0;
        switch (t.op) {
        case '+': r = a + b; break;
        case '-': r = a - b; break;
        case '*': r = a * b; break;
        default:
            if (b == 0.0)
                return FormulaDivisionByZero;
            r = a / b;
            break;
        }
        stack.back() = r;
    }
    if (stack.size() != 1)
        return FormulaMalformed;
    value = stack.front();
    return FormulaOk;
}

} // namespace ztx
