#include "data/Unit_Func.h"
