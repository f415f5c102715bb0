// fontconfig keeps its configuration for the life of the process (cairo draws the
// card faces' text through it); that is not a leak of ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
