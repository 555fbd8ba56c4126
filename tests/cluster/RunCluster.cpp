// The cluster of the tests for a script that drives it: starts it, prints where to reach it,
// one "NAME VALUE" a line, then "ready", and takes commands from standard input, one a line:
//   kill I   ends instance I at once (SIGKILL); answers "killed I"
// At the end of its input (the script ended, whichever way) it stops everything.
#include <iostream>
#include <sstream>
#include <string>

#include "Cluster.h"

int main() {
    try {
        fairo::cluster::Cluster cluster;
        std::cout << "front " << cluster.FrontPort() << "\n"
                  << "certificate " << cluster.Certificate().string() << "\n";
        for (int i = 0; i < fairo::cluster::Cluster::kInstances; ++i) {
            std::cout << "pinned " << i << " " << cluster.PinnedPort(i) << "\n"
                      << "log " << i << " " << cluster.InstanceLogFile(i).string() << "\n";
        }
        std::cout << "ready" << std::endl;
        for (std::string line; std::getline(std::cin, line);) {
            std::istringstream command(line);
            std::string verb;
            int instance = -1;
            command >> verb >> instance;
            if (verb != "kill" || instance < 0 || instance >= fairo::cluster::Cluster::kInstances) {
                std::cerr << "unknown command: " << line << "\n";
                return 2;
            }
            cluster.Kill(instance);
            std::cout << "killed " << instance << std::endl;
        }
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    return 0;
}
