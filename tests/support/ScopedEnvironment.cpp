/*
 * Sets an environment variable for a scope and then restores it. ScopedEnvironmentVariable records
 * whether the variable was set, and its old value, before overwriting it. Its destructor puts the
 * old value back or removes the variable. ScopedTempFolder applies this to TMPDIR.
 */
#include "ScopedEnvironment.h"

#include <QFile>

namespace support {

// The members are initialised before the body runs, so the old state is captured before qputenv
// changes it. Only the pointer name is kept, so the string must outlive the object.
ScopedEnvironmentVariable::ScopedEnvironmentVariable(const char* name, const QByteArray& value)
    : name_(name), wasSet_(qEnvironmentVariableIsSet(name)), saved_(qgetenv(name)) {
    qputenv(name_, value);
}

ScopedEnvironmentVariable::~ScopedEnvironmentVariable() {
    if (wasSet_) {
        qputenv(name_, saved_);
    } else {
        qunsetenv(name_);
    }
}

// The folder is converted to the local file-name encoding before it is stored in TMPDIR.
ScopedTempFolder::ScopedTempFolder(const QString& folder)
    : variable_("TMPDIR", QFile::encodeName(folder)) {}

}  // namespace support
