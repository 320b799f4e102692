#include "app/KTSuperViewController.h"
#include "shared/StarRow.h"
#include "core/Messages.h"
#  include "account/KTLoginViewController.h"
