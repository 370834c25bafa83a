/*
 * On Windows there is no configuration to read ahead: the reader starts no thread, and wait()
 * returns at once.
 */
#include "window/platform/FontConfiguration.h"

FontConfigurationReader::FontConfigurationReader() = default;

void FontConfigurationReader::wait() {}
