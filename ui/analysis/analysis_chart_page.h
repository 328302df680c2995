#pragma once

#include "analysis_result.h"
#include "page_painter.h"

namespace tavrino::ui {

// The charts of an analysis as a page of a document: the balance above, interest and principal
// per year below, each as the window draws it but in dark lines on white paper whatever the
// desktop's colours. Painted in vectors, so the page prints sharp and its text can be read back.
// It reads `result` when it paints.
print::PagePainter ChartPage(const AnalysisResult& result);

}  // namespace tavrino::ui
