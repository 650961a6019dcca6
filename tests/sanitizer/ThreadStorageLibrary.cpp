// tests/sanitizer/ThreadStorageLibrary.cpp: a library, loaded with dlopen, whose thread-local
// pointer is a thread's only hold on a heap block. Its storage is dynamic thread-local storage,
// reached through __tls_get_addr, as the GL driver's is.
#include <cstdlib>

namespace {
thread_local void* held = nullptr;
}

extern "C" void holdInThreadStorage(size_t size) { held = std::malloc(size); }
