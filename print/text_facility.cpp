#include "text_facility.h"

namespace tavrino::print {

void TextFacility::EndLine() {
    out_ << line_.Text() << '\n';
    line_.Clear();
}

void TextFacility::EndDocument() {
    if (!out_.flush()) {
        throw PrintError("the text could not be written");
    }
}

}  // namespace tavrino::print
