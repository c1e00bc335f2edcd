// Fuzz harness: an Access or SQLite file (gzip-compressed or not) read as a model of host 2 and
// of host 6. Access files are read by the reader program, here with 5 s and 1 GiB.
#include "FuzzLeser.h"

#include "platform/DaoBackend.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::Vorbereiten(6);
    fuzz::Vorbereiten(2);
    platform::dao::AccessReader leser = platform::dao::GetAccessReader();
    leser.seconds = 5;
    platform::dao::SetAccessReader(leser);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::StillesUi ui;
    fuzz::Zustand zustand;
    fuzz::Datenbank(data, size);
    return 0;
}
