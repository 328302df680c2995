#include "progress_facility.h"

namespace tavrino::print {

void ProgressFacility::EndLine() {
    out_.EndLine();
    ++done_;
    control_.Step(lines_ > 0 ? static_cast<double>(done_) / static_cast<double>(lines_) : 0.0);
}

}  // namespace tavrino::print
