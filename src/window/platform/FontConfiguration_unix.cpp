#include "window/platform/FontConfiguration.h"

#include <fontconfig/fontconfig.h>

// Qt reads the same configuration through FcInit the first time it needs a font, and finds it
// read; fontconfig is safe to start from two threads at once.
FontConfigurationReader::FontConfigurationReader() : reading_([] { FcInit(); }) {}

void FontConfigurationReader::wait()
{
    if (reading_.joinable())
        reading_.join();
}
