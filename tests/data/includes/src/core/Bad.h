#include "platform/views/View.h"
#include "core/Value.h"
#include "shared/StarRow.h"
#include "app/KTSuperViewController.h"
#include <lessons/TextGrowth.h>
