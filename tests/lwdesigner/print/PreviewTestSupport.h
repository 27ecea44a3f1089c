// What the print preview's tests share: the designer's process with scripted messages and
// dialogs, the sample documents printing on the PDF printer, a page renderer for a preview that
// counts its renders and hands every one on to the print engine, and the PDF pages lwprint prints
// for a document file.
#pragma once
#include "lwdesigner/ui/print/modPreviewRendering.h"
#include "platform/ui/ScriptedMessageService.h"
#include "platform/uiwidgets/DialogRunner.h"

#include <QImage>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

class clsDocument;

namespace prevtest {
class PreviewFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    // The titles of the messages shown so far.
    QStringList shownTitles() const;
    // The document written to a file of the test's folder; its path.
    QString writeDocument(const std::shared_ptr<clsDocument> &document, const QString &name);
    // The PDF files (one a job, in order) lwprint prints of the file on the PDF printer with the
    // switches.
    QStringList printedFiles(const QString &path, const QStringList &switches);

    // Renders with the print engine, counting each render in `renders`.
    modPreviewRendering::PageRenderer countedRenderer();

    std::shared_ptr<ui::ScriptedMessageService> messages;
    std::shared_ptr<common::ScriptedDialogRunner> runner;
    QTemporaryDir folder;
    int renders = 0; // renders asked of the print engine
};

// The sample sheet of 30 address labels merged from the sample database, on the PDF printer.
std::shared_ptr<clsDocument> mergedSheet();
// A two-sided card (3375 x 2125 mils) with a text and a Code 128 symbol on each side.
std::shared_ptr<clsDocument> twoSidedCard();
// A sheet of the given rows and columns with a fixed text a label, not linked, printing
// `labels` labels (copies of one).
std::shared_ptr<clsDocument> plainSheet(int32_t rows, int32_t columns, int32_t labels);

// The pages of the PDF files at the resolution, rasterised by poppler without smoothing.
std::vector<QImage> rasterise(const QStringList &pdfs, int dpi);
// The text of the one Code 128 symbol in the picture ("" when none is read).
QString decodeCode128(const QImage &picture);
// Pixels where the pictures differ by more than the tolerance in a channel, leaving out those
// the mask marks (non-zero alpha); -1 when the sizes differ.
int differingPixels(const QImage &a, const QImage &b, int tolerance, const QImage &mask = {});
} // namespace prevtest
