// Checks the include edges of the app library against its modules' declared dependencies.
// Usage: module_check <manifest> [<rules>]; prints one line per fault and exits with 1 when
// there is any, 2 when the input cannot be read.

#include "edge_checker.h"
#include "module_manifest.h"

#include <exception>
#include <iostream>

int main(int argc, char **argv)
{
    using namespace vorna::module_check;
    if (argc < 2 || argc > 3) {
        std::cerr << "usage: module_check <manifest> [<rules>]\n";
        return 2;
    }
    try {
        ModuleManifest manifest = ModuleManifest::read(argv[1]);
        if (argc == 3)
            manifest.readRules(argv[2]);
        const std::vector<std::string> faults = EdgeChecker(std::move(manifest)).check();
        for (const std::string &fault : faults)
            std::cout << fault << '\n';
        if (!faults.empty()) {
            std::cout << faults.size() << " module edge fault(s)\n";
            return 1;
        }
        return 0;
    } catch (const std::exception &error) {
        std::cerr << "module_check: " << error.what() << '\n';
        return 2;
    }
}
