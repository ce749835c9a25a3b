/*
 * Builds the engine's error messages and throws DbError, with the native number both in the text
 * and in the exception.
 */
#include "db/db_error.h"

#include <cstdio>

namespace quillox::db {

std::string withNativeError(const std::string& message, int number) {
    char digits[16];
    // Zero-padded to five digits: 42 becomes 00042, while 20019 stays as it is.
    std::snprintf(digits, sizeof digits, "%05d", number);
    return message + " - Native error: " + digits;
}

std::string readOnlyFailure(const std::string& path) {
    return "The database file '" + path +
           "' can only be read, so nothing can be changed in it. Check the permissions of the "
           "file and of its folder";
}

void throwEngineError(const std::string& message, NativeError number) {
    throw DbError(withNativeError(message, static_cast<int>(number)), static_cast<int>(number));
}

} // namespace quillox::db
