#include "online/EawIni.h"
