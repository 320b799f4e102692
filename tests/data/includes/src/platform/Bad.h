#include "../../core/Read.h"
#include "platform/views/View.h"
#include <QString>
#include "core/Read.h"
#include <shared/StarRow.h>
#include "app/KTSuperViewController.h"
#include <home/BannerHelper.h>
