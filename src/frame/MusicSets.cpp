#include "frame/MusicSets.h"
