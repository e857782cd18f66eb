#include "settings/Unit_DLG_Config.h"
