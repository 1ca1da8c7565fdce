#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <ctime>

// Sets the TZ variable of this test process for its lifetime and puts the previous value (or its
// absence) back; the machine's own setting is never touched.
class ScopedTimeZone {
  public:
    explicit ScopedTimeZone(const char* zone)
        : hadZone_(qEnvironmentVariableIsSet("TZ")), previous_(qgetenv("TZ")) {
        qputenv("TZ", zone);
        tzset();
    }
    ~ScopedTimeZone() {
        if (hadZone_) {
            qputenv("TZ", previous_);
        } else {
            qunsetenv("TZ");
        }
        tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

  private:
    bool hadZone_;
    QByteArray previous_;
};
