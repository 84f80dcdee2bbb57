/*
 * Passes the arguments, without the program's name, to runApp.
 */
#include <string>
#include <vector>

#include "App.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return nitro::runApp(args);
}
