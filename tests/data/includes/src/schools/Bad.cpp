#include "lessons/KTOrderTeacherViewController.h"
