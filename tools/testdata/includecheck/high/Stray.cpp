#include "high/base/Base.h"
