/*
 * Passes the arguments after the program's name to `runCapture`, whose result is the exit code.
 */
#include "platform/media/screen/capture_program.h"

#include <iostream>

int main(int argc, char** argv) {
    return qb::runCapture({argv + 1, argv + argc}, std::cin, std::cout);
}
