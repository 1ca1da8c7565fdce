#include "TimeZone.h"

#include <QDateTime>
#include <algorithm>
#include <vector>

namespace platform {

namespace {

constexpr qint64 kMSecsPerSecond = 1000;

int offsetAtInstant(const QTimeZone& zone, qint64 unixMSecs) {
    return zone.offsetFromUtc(QDateTime::fromMSecsSinceEpoch(unixMSecs, QTimeZone::utc()));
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
    for (const auto& t : zone.transitions(QDateTime::fromMSecsSinceEpoch(from, QTimeZone::utc()),
                                          QDateTime::fromMSecsSinceEpoch(to, QTimeZone::utc()))) {
        candidates.push_back(t.offsetFromUtc);
    }
    std::optional<int> chosen;
    bool chosenIsStandard = false;
    for (const int offset : candidates) {
        const qint64 instant = *wall - offset * kMSecsPerSecond;
        if (offsetAtInstant(zone, instant) != offset) {
            continue;
        }
        const bool standard =
            !zone.isDaylightTime(QDateTime::fromMSecsSinceEpoch(instant, QTimeZone::utc()));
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
    const int offset = offsetAtInstant(localTimeZone(), *instant);
    return fromUnixMSecs(*instant + offset * kMSecsPerSecond);
}

}  // namespace platform
