#pragma once

#include <QChar>
#include <QString>

namespace platform {

// The general floating-point format: rounded to `precision` significant digits, trailing zeros
// dropped, fixed notation from 0.0001 up to (but excluding) 10^precision, scientific otherwise
// ("1E-5", "1.5E20"). No grouping. Not-a-number and infinities give "NAN", "INF", "-INF".
QString formatFloatGeneral(double value, int precision, QChar decimalSeparator);

}  // namespace platform
