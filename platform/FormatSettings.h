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
    int CurrencyFormat = 0;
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

    // The values of the user's regional settings.
    static FormatSettings fromSystem();
};

// The one record of the process; loaded from the regional settings on first use.
FormatSettings& formatSettings();

}  // namespace platform
