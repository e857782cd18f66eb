#include "platform/FileReplace.h"
