/*
 * Converts between local TDateTime values and ISO 8601 texts of the form yyyy-mm-ddThh:nn:ss.zzz
 * followed by Z or a ±hh:mm offset. Parsing walks the text once with Reader inside read, which
 * builds a Stamp of wall-clock milliseconds and zone minutes. dateTimeFromIso8601 turns that Stamp
 * into an instant and then into local time. Formatting writes the local text, then appends the
 * local offset at that moment, and throws when the local time falls in a gap.
 */
#include <cstdlib>
#include <optional>

#include "platform/Exception.h"
#include "platform/TimeZone.h"
#include "utils/Dates.h"
#include "utils/Strings.h"

namespace utils::dates {

namespace {

// zone refuses any offset of more than 14 hours either way.
constexpr int kLatestZoneMinutes = 14 * 60;

// Walks the text once; every reader gives nothing when the text does not go on as asked.
class Reader {
  public:
    explicit Reader(const QString& text) : text_(text) {}

    bool atEnd() const { return at_ == text_.size(); }

    // The position moves only on a match, so a caller can try another character next, as zone does
    // with "+" and "-".
    bool take(QChar c) {
        if (atEnd() || text_[at_] != c) {
            return false;
        }
        ++at_;
        return true;
    }

    // Exactly `count` digits 0-9.
    std::optional<int> digits(int count) {
        int value = 0;
        for (int i = 0; i < count; ++i) {
            if (atEnd() || text_[at_] < u'0' || text_[at_] > u'9') {
                return std::nullopt;
            }
            value = value * 10 + (text_[at_++].unicode() - u'0');
        }
        return value;
    }

    // One or more digits read as a fraction of a second, cut to whole milliseconds.
    std::optional<int> milliseconds() {
        int value = 0;
        int count = 0;
        // Reads up to the first non-digit; digits past the third are used up but dropped, so
        // ".1239" gives 123.
        while (const auto d = digits(1)) {
            if (count < 3) {
                value = value * 10 + *d;
            }
            ++count;
        }
        if (count == 0) {
            return std::nullopt;
        }
        // Fewer than three digits are scaled up: ".5" gives 500 and ".05" gives 50.
        for (; count < 3; ++count) {
            value *= 10;
        }
        return value;
    }

  private:
    // A reference: the text must outlive the Reader.
    const QString& text_;
    qsizetype at_ = 0;
};

struct Stamp {
    std::int64_t wallMSecs = 0;  // the text's date and time, counted as if they were UTC
    int zoneMinutes = 0;         // east of UTC
};

std::optional<int> zone(Reader& r) {
    if (r.take(u'Z')) {
        return 0;
    }
    // "Z" is tried first; without it a sign is required, and a missing sign makes the zone
    // invalid.
    const int sign = r.take(u'+') ? 1 : (r.take(u'-') ? -1 : 0);
    if (sign == 0) {
        return std::nullopt;
    }
    const auto hours = r.digits(2);
    if (!hours || !r.take(u':')) {
        return std::nullopt;
    }
    const auto minutes = r.digits(2);
    // Hours are bounded only through the total: "+14:00" passes, "+14:01" and "+15:00" fail, and
    // "-05:30" gives -330.
    if (!minutes || *minutes > 59 || *hours * 60 + *minutes > kLatestZoneMinutes) {
        return std::nullopt;
    }
    return sign * (*hours * 60 + *minutes);
}

std::optional<Stamp> read(const QString& text) {
    Reader r(text);
    const auto year = r.digits(4);
    // Each later part is read only after its "-", so "yyyy/mm/dd" fails at the month.
    const auto month = r.take(u'-') ? r.digits(2) : std::nullopt;
    const auto day = r.take(u'-') ? r.digits(2) : std::nullopt;
    if (!year || !month || !day) {
        return std::nullopt;
    }
    // Month and day ranges are left to encodeDate; if it gives nothing, the whole text is invalid.
    const auto date = platform::encodeDate(*year, *month, *day);
    if (!date) {
        return std::nullopt;
    }
    Stamp stamp;
    // The day number less kUnixDateDelta, times milliseconds per day; no zone is applied yet.
    stamp.wallMSecs =
        (static_cast<std::int64_t>(*date) - static_cast<std::int64_t>(platform::kUnixDateDelta)) *
        platform::kMSecsPerDay;
    // A date alone is midnight with zoneMinutes 0, which is UTC.
    if (r.atEnd()) {
        return stamp;
    }
    if (!r.take(u'T')) {
        return std::nullopt;
    }
    const auto hour = r.digits(2);
    const auto minute = r.take(u':') ? r.digits(2) : std::nullopt;
    const auto second = r.take(u':') ? r.digits(2) : std::nullopt;
    // The fraction is optional and gives 0 when absent, but a "." without digits fails.
    const auto msec = r.take(u'.') ? r.milliseconds() : std::optional<int>(0);
    // encodeTime serves only as a range check here; its value is not kept.
    if (!hour || !minute || !second || !msec ||
        !platform::encodeTime(*hour, *minute, *second, *msec)) {
        return std::nullopt;
    }
    stamp.wallMSecs += ((*hour * 60LL + *minute) * 60 + *second) * 1000 + *msec;
    // A time with no zone is read as UTC; anything after the zone makes the text invalid.
    if (!r.atEnd()) {
        const auto minutes = zone(r);
        if (!minutes || !r.atEnd()) {
            return std::nullopt;
        }
        stamp.zoneMinutes = *minutes;
    }
    return stamp;
}

QString twoDigits(int value) {
    return strings::intToStrFill(value, 2, QStringLiteral("0"));
}

}  // namespace

QString dateTimeToIso8601(TDateTime local) {
    // The quoted separators stay literal, so only the date and time fields are replaced.
    const QString text = platform::formatDateTime(u"yyyy'-'mm'-'dd'T'hh':'nn':'ss'.'zzz", local);
    const auto offset = platform::localUtcOffsetAt(local);
    // No offset means the local time lies in a gap of the clock, so there is no instant to name.
    if (!offset) {
        throw platform::ELocalTimeInvalid(
            QStringLiteral("The local time %1 does not exist in the time zone %2: the clock is set "
                           "forward over it")
                .arg(QString(text).replace(u'T', u' '),
                     QString::fromUtf8(platform::localTimeZone().id())));
    }
    // Minutes west of UTC, seconds of historic offsets left out.
    const int bias = -(*offset / 60);
    // The division cuts toward zero, so an offset of +3600 s gives bias -60; a zero bias is
    // written as "Z".
    if (bias == 0) {
        return text + u'Z';
    }
    const int minutes = std::abs(bias);
    // The sign flips back: bias 330 (west) writes "-05:30", and bias -60 writes "+01:00".
    return text + (bias > 0 ? u'-' : u'+') + twoDigits(minutes / 60) + u':' +
           twoDigits(minutes % 60);
}

TDateTime dateTimeFromIso8601(const QString& text) {
    const auto stamp = read(text);
    if (!stamp) {
        throw platform::EConvertError(
            QStringLiteral("'%1' is not a valid ISO 8601 date and time").arg(text));
    }
    // The instant the text names, then the local zone's offset at that instant: a wall-clock
    // lookup would fail inside the clock's gaps and be an hour off next to its changes.
    const std::int64_t instant = stamp->wallMSecs - stamp->zoneMinutes * 60'000LL;
    const auto local = platform::unixMSecsToLocal(instant);
    if (!local) {
        throw platform::EConvertError(
            QStringLiteral("'%1' names a local time outside the range of dates").arg(text));
    }
    return *local;
}

}  // namespace utils::dates
