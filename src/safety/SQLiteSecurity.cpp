#include "safety/SQLiteSecurity.h"
