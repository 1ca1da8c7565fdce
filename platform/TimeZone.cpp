#include "TimeZone.h"

#include <QDateTime>
#include <algorithm>
#include <vector>

namespace platform {

namespace {

constexpr qint64 kMSecsPerSecond = 1000;

// A UTC time spec rather than the UTC zone: the zone object is built anew on every call, and the
// sweeps over whole years make that show.
QDateTime utcInstant(qint64 unixMSecs) {
    return QDateTime::fromMSecsSinceEpoch(unixMSecs, Qt::UTC);
}

int offsetAtInstant(const QTimeZone& zone, qint64 unixMSecs) {
    return zone.offsetFromUtc(utcInstant(unixMSecs));
}

}  // namespace

QTimeZone localTimeZone() {
    return QTimeZone::systemTimeZone();
}

std::optional<int> localUtcOffsetAt(TDateTime local) {
    const auto wall = toUnixMSecs(local);
    if (!wall) {
        return std::nullopt;
    }
    const QTimeZone zone = localTimeZone();
    // Offsets anywhere stay within a day of UTC, so every offset that could put an instant on
    // this wall-clock time is in force somewhere in the two days around it.
    const qint64 from = *wall - 2 * kMSecsPerDay;
    const qint64 to = *wall + 2 * kMSecsPerDay;
    std::vector<int> candidates{offsetAtInstant(zone, from)};
    for (const auto& t : zone.transitions(utcInstant(from), utcInstant(to))) {
        candidates.push_back(t.offsetFromUtc);
    }
    std::optional<int> chosen;
    bool chosenIsStandard = false;
    for (const int offset : candidates) {
        const qint64 instant = *wall - offset * kMSecsPerSecond;
        if (offsetAtInstant(zone, instant) != offset) {
            continue;
        }
        const bool standard = !zone.isDaylightTime(utcInstant(instant));
        if (!chosen || (standard && !chosenIsStandard)) {
            chosen = offset;
            chosenIsStandard = standard;
        }
    }
    return chosen;
}

std::optional<TDateTime> utcToLocal(TDateTime utc) {
    const auto instant = toUnixMSecs(utc);
    if (!instant) {
        return std::nullopt;
    }
    return unixMSecsToLocal(*instant);
}

std::optional<TDateTime> unixMSecsToLocal(std::int64_t instant) {
    const int offset = offsetAtInstant(localTimeZone(), instant);
    return fromUnixMSecs(instant + offset * kMSecsPerSecond);
}

}  // namespace platform
