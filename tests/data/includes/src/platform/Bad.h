#include "../../core/Read.h"
