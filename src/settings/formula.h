// The formula of a calculated channel: the four operators, parentheses and
// decimal numbers (the mass values are substituted before evaluation).
#pragma once

#include <QByteArrayView>

namespace ztx {

// Results of EvaluateFormula.
enum FormulaResult : int
{
    FormulaOk = 1,
    FormulaEmpty = -1,
    FormulaTooLong = -2,        // 510 characters or more
    FormulaBadCharacter = -3,   // anything but digits, ".", + - * / ( )
    FormulaMissingOperand = -4, // an operator without two operands
    FormulaMalformed = -5,      // a number of 64 characters or more, more than 511 pending items,
                                // unbalanced parentheses, or not exactly one value at the end
    FormulaDivisionByZero = -6, // a divisor of 0: the formula has no value
};

// Evaluates in double precision, * and / before + and -, left to right. On
// FormulaOk stores the result in `value`; otherwise leaves it unchanged.
int EvaluateFormula(QByteArrayView text, double& value);

} // namespace ztx
