#pragma once

namespace qb::test {

/// Makes a crash print the stack of the thread that it struck, on standard error, before the process dies of it, so
/// that a failure seen once in thousands of runs tells more than the C library's one line. The C library answers a
/// corrupted heap with an abort, which is always caught; faults of memory are left to the address sanitizer when it
/// is built in, since it reports them itself.
void printStackOnFatalSignals();
/// From now on a crash says that it came as the program ended, after its work: in a thread that outlived it, or in
/// the teardown of what it left.
void noteProgramEnding();

} // namespace qb::test
