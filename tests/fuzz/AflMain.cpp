// The main of the harnesses under afl-fuzz (build option KALVENA_FUZZ_AFL). The process sets
// itself up once (LLVMFuzzerInitialize: libraries loaded, profile, record tables), then
// AFL++'s fork server starts (deferred) and each child reads up to kEingabenJeProzess inputs
// in a row from afl-fuzz's shared memory (persistent mode) before a fresh child takes over.
//
// afl-g++ (the assembly-instrumenting wrapper of Debian's afl++ 4.04c) predefines the
// macros of both modes but links no runtime; the build links AFL++'s runtime object, whose
// map the trampolines do not know. They use kalvena_afl_karte (AflKarte.cpp), and before the
// fork server starts the shared map is mapped over it, so that both write into afl-fuzz's
// map. The trampolines' previous-location registers are their own and outlive an input:
// the first edge of an input may be counted from the last block of the one before.
//
// A child that holds more than 1 GiB of memory ends as a crash: the sanitizer's own limit
// of the whole process is kept by a thread that the fork server's children do not inherit,
// so each child runs a watch of its own.
//
// Without afl-fuzz the program reads one input from standard input.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <unistd.h>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
extern "C" unsigned char kalvena_afl_karte[1 << 23];

__AFL_FUZZ_INIT();

namespace {

// Bounds what an input can leave behind that the harness does not put back (a leak, a
// counter), at the price of a fork every so many inputs.
constexpr unsigned kEingabenJeProzess = 1000;
constexpr std::size_t kMaxSpeicher = std::size_t(1) << 30;

void KarteVerbinden()
{
    const char* id = std::getenv("__AFL_SHM_ID");
    if (!id)
        return;
    const int shm = std::atoi(id);
    shmid_ds ds{};
    if (shmctl(shm, IPC_STAT, &ds) != 0 || ds.shm_segsz > sizeof kalvena_afl_karte) {
        std::fprintf(stderr, "fuzz: the coverage map of afl-fuzz does not fit (%zu bytes)\n",
                     static_cast<std::size_t>(ds.shm_segsz));
        std::_Exit(1);
    }
    if (shmat(shm, kalvena_afl_karte, SHM_REMAP) == reinterpret_cast<void*>(-1)) {
        std::perror("fuzz: shmat");
        std::_Exit(1);
    }
}

// Resident memory of this process, from /proc/self/statm.
std::size_t Belegt()
{
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f)
        return 0;
    unsigned long gesamt = 0, resident = 0;
    const int n = std::fscanf(f, "%lu %lu", &gesamt, &resident);
    std::fclose(f);
    return n == 2 ? resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE)) : 0;
}

void Speicherwache()
{
    std::thread([] {
        for (;;) {
            if (Belegt() > kMaxSpeicher) {
                std::fprintf(stderr, "fuzz: more than 1 GiB of memory held\n");
                std::abort();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }).detach();
}

} // namespace

int main(int argc, char** argv)
{
    LLVMFuzzerInitialize(&argc, &argv);
    KarteVerbinden();
    __AFL_INIT();
    Speicherwache();
    const unsigned char* puffer = __AFL_FUZZ_TESTCASE_BUF;
    while (__AFL_LOOP(kEingabenJeProzess)) {
        const std::size_t n = __AFL_FUZZ_TESTCASE_LEN;
        // A copy of just the input's size: AddressSanitizer sees a read past its end.
        std::unique_ptr<std::uint8_t[]> eingabe(new std::uint8_t[n]);
        std::copy(puffer, puffer + n, eingabe.get());
        LLVMFuzzerTestOneInput(eingabe.get(), n);
    }
    // A child of the fork server leaves the process's folders to the server.
    std::fflush(nullptr);
    _exit(0);
}
