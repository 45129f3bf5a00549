/*
 * Defines the function pointers, null at first, and fills them from the loader in list order,
 * stopping at the first name it cannot find.
 */
#include "platform/render/gl/GlApi.h"

namespace gl {
#define OS_GL_DEFINE(type, name) type name = nullptr;
OS_GL_FUNCTIONS(OS_GL_DEFINE)
#undef OS_GL_DEFINE

bool Load(void* (*getProc)(const char*), const char*& missing) {
// #name makes the lookup string: Clear is fetched as "glClear".
#define OS_GL_LOAD(type, name)                          \
    name = reinterpret_cast<type>(getProc("gl" #name)); \
    if (!name) {                                        \
        missing = "gl" #name;                           \
        return false;                                   \
    }
    OS_GL_FUNCTIONS(OS_GL_LOAD)
#undef OS_GL_LOAD
    return true;
}
}  // namespace gl
