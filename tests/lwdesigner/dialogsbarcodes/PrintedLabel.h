// A label as the designer saves it, printed by the print program to its PDF printer and the page
// rasterised by pdftoppm: the picture an independent reader looks at.
#pragma once
#include "document/clsDocument.h"

#include <QImage>
#include <QTemporaryDir>
#include <memory>

namespace printtest {
// The document saved in the folder and printed; the first page at the resolution (grey), or a
// null picture (with the failure recorded) when a step fails.
QImage printFirstPage(const std::shared_ptr<clsDocument> &document, const QTemporaryDir &folder,
                      int dotsPerInch);
} // namespace printtest
