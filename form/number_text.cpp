#include "form/number_text.h"
