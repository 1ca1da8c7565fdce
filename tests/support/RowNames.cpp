/*
 * Turns text into a gtest name by replacing each byte that is not an alphanumeric character with
 * an underscore: "CBC-AES-01" becomes "CBC_AES_01", and a multibyte UTF-8 letter becomes one
 * underscore per byte.
 */
#include "RowNames.h"

#include <cctype>

namespace support {

std::string testNameOf(std::string_view text) {
    std::string name(text);
    for (char& c : name) {
        if (std::isalnum(static_cast<unsigned char>(c)) == 0) {
            c = '_';
        }
    }
    return name;
}

}  // namespace support
