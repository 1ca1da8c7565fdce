/*
 * Overwrites the given settings with fixed values: dot decimals, a zero character as thousands
 * separator, yyyy-mm-dd dates, hh:nn:ss times and an empty currency string.
 */
#include "ConverterFormatSettings.h"

namespace app {

void applyConverterFormatSettings(platform::FormatSettings& fs) {
    fs.DecimalSeparator = u'.';
    fs.ThousandSeparator = QChar(0);
    fs.DateSeparator = u'-';
    fs.TimeSeparator = u':';
    fs.ShortDateFormat = QStringLiteral("yyyy-mm-dd");
    fs.LongDateFormat = QStringLiteral("yyyy-mm-dd");
    fs.ShortTimeFormat = QStringLiteral("hh:nn:ss");
    fs.LongTimeFormat = QStringLiteral("hh:nn:ss");
    fs.CurrencyString.clear();
    fs.NegCurrFormat = 1;
}

}  // namespace app
