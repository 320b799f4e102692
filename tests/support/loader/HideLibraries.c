// A dynamic loader audit library (LD_AUDIT) for child processes of the tests: it refuses to
// load every library whose file name is listed in TEST_HIDDEN_LIBRARIES (separated by ':'), as
// on a machine where that library is missing. Everything else loads as usual.
#define _GNU_SOURCE
#include <link.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

unsigned int la_version(unsigned int version)
{
    return version < LAV_CURRENT ? version : LAV_CURRENT;
}

static int hidden(const char* name)
{
    const char* list = getenv("TEST_HIDDEN_LIBRARIES");
    if (!list || !name)
        return 0;
    const char* slash = strrchr(name, '/');
    const char* file = slash ? slash + 1 : name;
    const size_t length = strlen(file);
    for (const char* at = list; *at;) {
        const char* end = strchr(at, ':');
        const size_t size = end ? (size_t)(end - at) : strlen(at);
        if (size == length && strncmp(at, file, size) == 0)
            return 1;
        if (!end)
            break;
        at = end + 1;
    }
    return 0;
}

char* la_objsearch(const char* name, uintptr_t* cookie, unsigned int flag)
{
    (void)cookie;
    if (flag == LA_SER_ORIG && hidden(name))
        return NULL;
    return (char*)name;
}
