/*
 * Joins two reports into one whose writer runs the first writer and then the second on the same
 * facility, with their line counts summed.
 */
#include "report.h"

namespace tavrino::print {

Report Joined(Report first, Report second) {
    const std::int64_t lines = first.lines + second.lines;
    return {
        [first = std::move(first.write), second = std::move(second.write)](PrinterFacility& out) {
            first(out);
            second(out);
        },
        lines};
}

}  // namespace tavrino::print
