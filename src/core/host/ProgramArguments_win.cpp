#include "core/host/ProgramArguments.h"

#include <QCoreApplication>

// Windows hands the program its arguments as UTF-16, which Qt reads whole.
QStringList programArguments(int, char*[])
{
    return QCoreApplication::arguments();
}
