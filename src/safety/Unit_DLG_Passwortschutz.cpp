#include "safety/Unit_DLG_Passwortschutz.h"
