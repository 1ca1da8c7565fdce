#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

namespace platform {

// The process-wide record that every conversion of numbers and dates to text reads.
struct FormatSettings {
    QChar DecimalSeparator{u'.'};
    QChar ThousandSeparator{u','};  // QChar(0) means none
    QChar DateSeparator{u'/'};
    QChar TimeSeparator{u':'};
    QString ShortDateFormat{QStringLiteral("m/d/yyyy")};
    QString LongDateFormat{QStringLiteral("dddd, mmmm d, yyyy")};
    QString ShortTimeFormat{QStringLiteral("h:nn")};
    QString LongTimeFormat{QStringLiteral("h:nn:ss")};
    QString CurrencyString{QStringLiteral("$")};
    // Where the symbol goes, as the system's locale codes say ($ the symbol, 1 the number):
    // 0 "$1", 1 "1$", 2 "$ 1", 3 "1 $".
    int CurrencyFormat = 0;
    // 0 "($1)", 1 "-$1", 2 "$-1", 3 "$1-", 4 "(1$)", 5 "-1$", 6 "1-$", 7 "1$-", 8 "-1 $",
    // 9 "-$ 1", 10 "1 $-", 11 "$ 1-", 12 "$ -1", 13 "1- $", 14 "($ 1)", 15 "(1 $)".
    int NegCurrFormat = 0;
    int CurrencyDecimals = 2;
    QChar ListSeparator{u','};
    QString TimeAMString{QStringLiteral("AM")};
    QString TimePMString{QStringLiteral("PM")};
    int TwoDigitYearCenturyWindow = 50;
    QStringList ShortMonthNames;  // 12 entries, January first
    QStringList LongMonthNames;
    QStringList ShortDayNames;  // 7 entries, Sunday first
    QStringList LongDayNames;

    // The values of the user's regional settings (platform::userLocale()).
    static FormatSettings fromSystem();
};

// The one record of the process; loaded from the regional settings on first use.
FormatSettings& formatSettings();

}  // namespace platform
