// tests/support/FontconfigLeaks.cpp: LeakSanitizer is told of fontconfig's own leak.
//
// fontconfig 2.14 loses a few hundred bytes while it parses its configuration files, once per
// process, the first time anything asks it for a font (here: the writers finding sans-serif).
// Nothing of ours is involved and nothing can free it, so the leak checker of the sanitizer
// build is told to pass over allocations made inside libfontconfig, and nothing else. The hook
// is only called by LeakSanitizer; other builds never look at it.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
