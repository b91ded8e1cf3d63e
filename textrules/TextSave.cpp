/*
 * Converts the UTF-8 text to the given code page, then saves those bytes with the disk's safe
 * save.
 */
#include "textrules/TextSave.h"

#include "disk/Disk.h"
#include "textrules/CodePage.h"

namespace mira {

int SaveTextFileSafely(const std::string& path, const std::string& utf8, const std::string& codePage) {
    return SaveBytesSafely(path, FromUtf8(utf8, codePage));
}

} // namespace mira
