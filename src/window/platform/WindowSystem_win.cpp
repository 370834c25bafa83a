/*
 * On Windows the window always has somewhere to open, whatever the arguments say.
 */
#include "window/platform/WindowSystem.h"

bool windowCanOpen(const QStringList&)
{
    return true;
}
