#pragma once

#include <QChar>
#include <QString>

#include "FormatSettings.h"

namespace platform {

// Texts with a fixed number of decimals, as the runtime prints floating-point values in its fixed
// and currency formats: the value is first expanded to 18 significant decimal digits (correctly
// rounded, ties to even), then those digits are rounded at `decimals` places, half away from zero.
// `decimals` is clamped to 0..18; the notation stays fixed at every magnitude. A value that rounds
// to zero is written without a sign. Not-a-number and infinities give "NAN", "INF", "-INF".

// The "%.<decimals>f" format: an optional "-", the integer digits without grouping, and for
// decimals > 0 the separator and exactly that many digits.
QString formatFloatFixed(double value, int decimals, QChar decimalSeparator);

// The currency format: fs.CurrencyDecimals decimals, fs.ThousandSeparator between groups of three
// integer digits (none when it is QChar(0)), fs.DecimalSeparator, and the sign and
// fs.CurrencyString placed by fs.CurrencyFormat (0-3) or fs.NegCurrFormat (0-15); codes outside
// those ranges count as 0.
QString formatCurrency(double value, const FormatSettings& fs = formatSettings());

}  // namespace platform
