// The coverage map of the instrumented assembly under afl-fuzz (see AflMain.cpp). The
// trampolines that afl-g++ puts into every function take the map from this pointer at their
// first hit; it is set by the loader, before any code of ours runs, so that none of them
// maps the map itself and starts a fork server of its own before the setup is done.
extern "C" {
// Page-aligned and as large as the largest map afl-fuzz hands a target (8 MiB while it
// learns the map size), so that its shared memory can be mapped over it.
alignas(4096) unsigned char kalvena_afl_karte[1 << 23];
unsigned char* __afl_global_area_ptr = kalvena_afl_karte;
}
