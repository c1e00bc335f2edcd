// A reader program that dies the way a fault inside a library ends a process: the test of
// the database layer puts it in place of the Access reader.
#include <csignal>

int main()
{
    std::raise(SIGSEGV);
    return 0;
}
