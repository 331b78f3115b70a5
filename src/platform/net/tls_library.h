#pragma once

namespace qb {

/// The TLS library frees what its threads share as the process exits, while a network thread that Qt no longer waits
/// for may still be ending and freeing its own part through it: both free the same memory. Called first thing in
/// `main`, before anything uses TLS, this leaves that memory to the system, which reclaims it at exit anyway.
void leaveTlsToTheSystemAtExit();

} // namespace qb
