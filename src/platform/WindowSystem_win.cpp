/*
 * Reports that a window can always open on this platform, whatever is asked.
 */
#include "platform/WindowSystem.h"

bool windowCanOpen(const QStringList&)
{
    return true;
}
