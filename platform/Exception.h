#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

namespace platform {

// The general exception class: every error the system raises carries a text message.
class Exception : public std::exception {
  public:
    explicit Exception(QString message);
    const QString& message() const noexcept { return message_; }
    const char* what() const noexcept override { return utf8_.constData(); }

  private:
    QString message_;
    QByteArray utf8_;
};

// Conversion of a text to a number or date failed.
class EConvertError : public Exception {
    using Exception::Exception;
};

// A file could not be read, written, created or deleted.
class EInOutError : public Exception {
    using Exception::Exception;
};

// A call into the operating system failed.
class EOSError : public Exception {
    using Exception::Exception;
};

// An index outside a string list.
class EStringListError : public Exception {
    using Exception::Exception;
};

// A local wall-clock time that does not exist: the clock was set forward over it.
class ELocalTimeInvalid : public Exception {
    using Exception::Exception;
};

// A silent abort: handlers show nothing for it.
class EAbort : public Exception {
    using Exception::Exception;
};

}  // namespace platform
