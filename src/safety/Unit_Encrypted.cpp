#include "safety/Unit_Encrypted.h"
