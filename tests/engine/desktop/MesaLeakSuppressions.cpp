// The Mesa GL driver keeps allocations until process exit; they are not ours to free.

extern "C" const char* __lsan_default_suppressions() {
    return "leak:libEGL_mesa\nleak:libgallium\nleak:_dri.so\nleak:libLLVM\nleak:libglapi\nleak:libGLX_mesa\n";
}

// LeakSanitizer's tracking of __tls_get_addr misreads the dynamic TLS of the dlopened Mesa drivers at exit
// and its tracer thread crashes, in some link layouts of these binaries and not others. The leak check
// itself does not need that tracking.
extern "C" const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}
