#pragma once
#include "low/Low.h"
#include "high/view/View.h"
