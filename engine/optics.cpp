#include "engine/optics.h"
