// The Mesa GL driver keeps allocations until process exit; they are not ours to free.

extern "C" const char* __lsan_default_suppressions() {
    return "leak:libEGL_mesa\nleak:libgallium\nleak:_dri.so\nleak:libLLVM\nleak:libglapi\nleak:libGLX_mesa\n";
}
