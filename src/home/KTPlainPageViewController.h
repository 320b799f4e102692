#pragma once
#include "app/KTSuperViewController.h"

// A page with a title bar and a back button and nothing else yet.
class KTPlainPageViewController : public KTSuperViewController {
    Q_OBJECT
public:
    KTPlainPageViewController();
};
