#include "testing/Fake.h"
#include "low/Low.h"
