#pragma once
#include "app/KTSuperViewController.h"

// A page of the school search with nothing of its own; nothing opens it.
class SearchKeysViewController : public KTSuperViewController {
    Q_OBJECT
public:
    explicit SearchKeysViewController(QObject* parent = nullptr);
};
