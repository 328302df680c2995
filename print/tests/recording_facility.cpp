/*
 * Records report output for tests. Each write, zone advance, line end and document end is counted
 * before it acts, so the operation numbered failAt_ throws PrintError and changes nothing. Ending
 * a line moves its laid-out text and its trace into lines_ and traces_, and Traces adds any
 * unfinished line last.
 */
#include "recording_facility.h"

namespace tavrino::print {

void RecordingFacility::WriteItem(std::string_view text) {
    Count();
    line_.WriteItem(text);
    Trace('"' + std::string(text) + '"');
}

void RecordingFacility::ZoneAdvance() {
    Count();
    line_.ZoneAdvance();
    Trace("[zone]");
}

void RecordingFacility::EndLine() {
    Count();
    Trace("[end]");
    lines_.push_back(line_.Text());
    traces_.push_back(trace_);
    line_.Clear();
    trace_.clear();
}

void RecordingFacility::EndDocument() {
    Count();
    documentEnded_ = true;
}

std::vector<std::string> RecordingFacility::Traces() const {
    std::vector<std::string> traces = traces_;
    if (!trace_.empty()) {
        traces.push_back(trace_);
    }
    return traces;
}

void RecordingFacility::Count() {
    ++operations_;
    if (operations_ == failAt_) {
        throw PrintError("the recording facility fails here");
    }
}

void RecordingFacility::Trace(const std::string& step) {
    if (!trace_.empty()) {
        trace_ += ' ';
    }
    trace_ += step;
}

}  // namespace tavrino::print
