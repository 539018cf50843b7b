#pragma once
#include <QImage>
#include "high/base/Base.h"
#include <string>
