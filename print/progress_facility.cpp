#include "progress_facility.h"

namespace tavrino::print {

void ProgressFacility::EndLine() {
    out_.EndLine();
    ++lines_;
    if (progress_ && !progress_(lines_)) {
        throw WorkStopped{};
    }
}

}  // namespace tavrino::print
