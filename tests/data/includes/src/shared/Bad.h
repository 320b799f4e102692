#include "platform/views/Label.h"
#include "core/Value.h"
#include "app/KTSuperViewController.h"
#include <schools/SchoolInfoViewController.h>
