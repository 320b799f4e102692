#include "schools/ExamCommentViewController.h"

#include "platform/scenes/ClassRegistry.h"

UI_REGISTER_VIEW_CONTROLLER(ExamCommentViewController);
