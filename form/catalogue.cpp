#include "form/catalogue.h"
