#include "safety/Unit_DLG_Encrypted.h"
