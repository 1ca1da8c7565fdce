#include "ZipFormat.h"

namespace utils::zip {

quint32 dosDateTime(QDateTime local) {
    const QDateTime first(QDate(1980, 1, 1), QTime(0, 0));
    const QDateTime last(QDate(2107, 12, 31), QTime(23, 59, 58));
    if (!local.isValid() || local < first) {
        local = first;
    } else if (local > last) {
        local = last;
    }
    const QDate d = local.date();
    const QTime t = local.time();
    return (static_cast<quint32>(d.year() - 1980) << 25) | (static_cast<quint32>(d.month()) << 21) |
           (static_cast<quint32>(d.day()) << 16) | (static_cast<quint32>(t.hour()) << 11) |
           (static_cast<quint32>(t.minute()) << 5) | static_cast<quint32>(t.second() / 2);
}

}  // namespace utils::zip
