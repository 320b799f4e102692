#pragma once
#include "platform/data/HttpClient.h"

namespace ui {

// What tests look at on the HTTP clients, kept off their public face.
class HttpClientPrivate {
public:
    // Answers of JSON requests that have come in and whose completions have not run yet: a
    // long answer being read on the reader's thread, and those that came after it and wait
    // for their turn. A request is done only once its completion has run.
    static qsizetype answersWaiting();
};

}  // namespace ui
