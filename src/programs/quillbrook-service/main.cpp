#include "service/service.h"

int main(int argc, char** argv) {
    return qb::service::runService({argv + 1, argv + argc});
}
