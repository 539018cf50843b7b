#pragma once
#include "high/view/View.h"
