// tests/iteration/LoadedPools.h: finding the pools that libraries define.
//
// A pool is the static member MemoryPool<Pooled>::_memoryChunkManager; its
// symbol name is built from the pooled class's mangled type name. Every
// library that instantiates a pool defines the symbol, and the process uses
// one definition: the pool was set up by the first library loaded that
// defines it.
#ifndef ORLENTA_TESTS_ITERATION_LOADEDPOOLS_H
#define ORLENTA_TESTS_ITERATION_LOADEDPOOLS_H

#include <dlfcn.h>
#include <link.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "iteration/memorypool.h"

namespace orl_test {

// The symbol of MemoryPool<Pooled>::_memoryChunkManager: the class's mangled
// name "N...E" with the member's name put before the closing E.
template <typename Pooled>
std::string managerSymbol() {
  const std::string type = typeid(orl::MemoryPool<Pooled>).name();
  return "_Z" + type.substr(0, type.size() - 1) + "19_memoryChunkManagerE";
}

// The files of the libraries loaded now (not the main program).
inline std::vector<std::string> loadedLibraries() {
  std::vector<std::string> names;
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* out) {
        if (info->dlpi_name != nullptr && info->dlpi_name[0] != '\0')
          static_cast<std::vector<std::string>*>(out)->push_back(info->dlpi_name);
        return 0;
      },
      &names);
  return names;
}

// The definition of symbol that the code of `library` (opened with
// RTLD_LOCAL) uses: the dynamic linker binds its references in the global
// scope first (the program and the libraries loaded with it), then in the
// library's own. dlsym(library, ...) alone searches the library first: it
// finds the process's one definition only where the compiler marks template
// statics as unique symbols (GCC's STB_GNU_UNIQUE); with clang's weak symbols
// it finds the library's own copy, which its code never uses.
inline void* boundDefinition(void* library, const std::string& symbol) {
  if (void* global = dlsym(RTLD_DEFAULT, symbol.c_str())) return global;
  return dlsym(library, symbol.c_str());
}

// Whether one of the libraries loaded now, other than `except`, defines symbol.
inline bool definedByLoadedLibrary(const std::string& symbol, const std::string& except = "") {
  for (const std::string& name : loadedLibraries()) {
    if (name == except) continue;
    void* library = dlopen(name.c_str(), RTLD_LAZY | RTLD_NOLOAD);
    if (library == nullptr) continue;
    const bool defined = dlsym(library, symbol.c_str()) != nullptr;
    dlclose(library);
    if (defined) return true;
  }
  return false;
}

}  // namespace orl_test

#endif  // ORLENTA_TESTS_ITERATION_LOADEDPOOLS_H
