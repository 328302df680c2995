// Linked into every test program that may reach the print path: before main, CUPS is pointed at a
// socket where nobody listens, so the program finds no printer at all and can never print on a
// real one, however it is started. A test that needs a printer starts a private scheduler of its
// own and points CUPS_SERVER at it.
#include <cstdlib>

namespace {

[[maybe_unused]] const bool kPrintingSealed = [] {
    setenv("CUPS_SERVER", "/nonexistent/tavrino-no-printer/cups.sock", 1);
    unsetenv("LPDEST");
    unsetenv("PRINTER");
    return true;
}();

}  // namespace
