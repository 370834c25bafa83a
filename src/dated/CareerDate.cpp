#include "dated/CareerDate.h"
