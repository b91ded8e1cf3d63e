#include "textrules/TextSave.h"

#include "disk/Disk.h"
#include "textrules/CodePage.h"

namespace mira {

int SaveTextFileAtomic(const std::string& path, const std::string& utf8, const std::string& codePage) {
    return SaveBytesAtomic(path, FromUtf8(utf8, codePage));
}

} // namespace mira
