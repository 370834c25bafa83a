/*
 * Each argument's bytes go through argumentText(), so decoding loses none of them.
 */
#include "core/host/ProgramArguments.h"

QStringList programArguments(int argc, char* argv[])
{
    QStringList arguments;
    for (int index = 0; index < argc; ++index)
        arguments << argumentText(argv[index]);
    return arguments;
}
