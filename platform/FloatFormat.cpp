/*
 * Writes a double in the general format. snprintf's %e output, rounded to the clamped precision,
 * supplies the significant digits and the decimal exponent. Those are then laid out as fixed or
 * scientific text with the given separator.
 */
#include "FloatFormat.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace platform {

QString formatFloatGeneral(double value, int precision, QChar decimalSeparator) {
    if (std::isnan(value)) {
        return QStringLiteral("NAN");
    }
    if (std::isinf(value)) {
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    }
    if (value == 0.0) {
        return QStringLiteral("0");
    }
    // At least one significant digit is kept; %.*e gets precision - 1 digits after its point.
    precision = std::clamp(precision, 1, 17);
    // "d.ddddde-XXX": at most 1 + 1 + 16 + 2 + 4 characters for a double.
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.*e", precision - 1, std::fabs(value));
    QString digits;
    const char* p = buf;
    for (; *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9') {
            digits.append(QLatin1Char(*p));
        }
    }
    const int exponent = std::atoi(p + 1);
    // Trailing zeros are dropped here, so 1.50 at precision 3 leaves digits "15"; at least one
    // digit always stays.
    while (digits.size() > 1 && digits.endsWith(u'0')) {
        digits.chop(1);
    }

    QString out;
    if (value < 0) {
        out.append(u'-');
    }
    // With precision 6, 1234567 gives digits "123457" and exponent 6, so it takes the scientific
    // branch: "1.23457E6".
    if (exponent < -4 || exponent >= precision) {
        out.append(digits.front());
        if (digits.size() > 1) {
            out.append(decimalSeparator);
            out.append(QStringView(digits).mid(1));
        }
        out.append(u'E');
        if (exponent < 0) {
            out.append(u'-');
        }
        out.append(QString::number(std::abs(exponent)));
    } else if (exponent >= 0) {
        const int intDigits = exponent + 1;
        if (digits.size() <= intDigits) {
            out.append(digits);
            out.append(QString(intDigits - digits.size(), u'0'));
        } else {
            out.append(QStringView(digits).left(intDigits));
            out.append(decimalSeparator);
            out.append(QStringView(digits).mid(intDigits));
        }
    } else {
        // For 0.00123 the exponent is -3, giving "0", the separator, two zeros, then "123".
        out.append(u'0');
        out.append(decimalSeparator);
        out.append(QString(-exponent - 1, u'0'));
        out.append(digits);
    }
    return out;
}

}  // namespace platform
