#include "exit_status.h"

#include <iostream>

namespace tavrino::cli {

int Fail(ExitStatus status, std::string_view message) {
    std::cerr << "tavrino: " << message << std::endl;
    return status;
}

}  // namespace tavrino::cli
