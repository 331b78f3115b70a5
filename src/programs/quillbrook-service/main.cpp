#include "service/service.h"

// Read by the allocator that the program is linked with before its first block (and passed over by the sanitizers'
// own). A thread of its own gives back the pages that have lain free for 2 s, so that an idle service shrinks after a
// burst of large bodies as a busy one does; 16 heaps for the 200 threads, where 4 a core each kept its own free
// pages: with those, 1,000 users left the service 20 % larger and 64 bodies of 8 MB at once took 700 MB, not 390.
extern "C" const char* malloc_conf;
const char* malloc_conf = "background_thread:true,narenas:16,dirty_decay_ms:2000";

int main(int argc, char** argv) {
    return qb::service::runService({argv + 1, argv + argc});
}
