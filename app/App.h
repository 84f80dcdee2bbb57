#pragma once
// The executable's whole run: command line, engine, first scene, the frame loop, exit status.
//
// Exit status: 0 normal end; 2 bad command line or script; 3 bad data (scene or asset files);
// 1 anything else.

#include <string>
#include <vector>

namespace nitro {

int runApp(const std::vector<std::string>& args);

}  // namespace nitro
