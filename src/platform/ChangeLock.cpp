/*
 * Tries the lock once without waiting (tryLock(0)); lock_ is declared before acquired_, so it
 * exists when acquired_ is set.
 */
#include "platform/ChangeLock.h"

#include "platform/GamePath.h"

#include <QString>

ChangeLock::ChangeLock(const std::filesystem::path& gameFolder)
    : lock_(QString::fromStdString(utf8Name(gameFolder / ".velk-lock"))), acquired_(lock_.tryLock(0))
{
}
