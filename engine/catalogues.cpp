#include "engine/catalogues.h"
