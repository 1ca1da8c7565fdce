#pragma once

#include <QString>

#include "platform/Exception.h"

namespace paradox {

// The one error the engine raises: the message names the reason and the offending numbers.
class Error : public platform::Exception {
  public:
    using Exception::Exception;
};

// Refuses a file or a value.
[[noreturn]] inline void fail(const QString& message) {
    throw Error(message);
}

}  // namespace paradox
