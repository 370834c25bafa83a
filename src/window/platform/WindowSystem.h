#pragma once

#include <QStringList>

// Whether the window has somewhere to open: always on Windows; elsewhere when the environment
// names a display, or the window system is chosen by QT_QPA_PLATFORM or on the command line
// (-platform). Without one, Qt ends the program with an abort.
bool windowCanOpen(const QStringList& arguments);
