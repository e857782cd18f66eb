#include "platform/InstanceGuard.h"
