#include "window/platform/WindowSystem.h"

#include <QtGlobal>

bool windowCanOpen(const QStringList& arguments)
{
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        if (!qEnvironmentVariableIsEmpty(name))
            return true;
    }
    // Qt takes its options with one dash or two.
    return arguments.contains(QLatin1String("-platform")) || arguments.contains(QLatin1String("--platform"));
}
