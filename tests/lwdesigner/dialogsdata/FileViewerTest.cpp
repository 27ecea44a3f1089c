// The file contents viewer: any file shown one character per byte (code page 1252), control
// characters as visible symbols, a large file without line breaks opened at once and drawn a
// screenful at a time, and the window's minimum size and margins.
#include "lwdesigner/dialogs/data/ContentsView.h"
#include "lwdesigner/dialogs/data/frmViewContents.h"
#include "lwdesigner/dialogs/data/modDialogsFileContents.h"
#include "lwdesigner/dialogs/data/modDialogsTextFile.h"

#include "TextFormatTestSupport.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace texttest;

namespace {
class FileViewer : public TextFormatTest {
protected:
    static const ContentsView *view(QDialog &d) {
        return static_cast<frmViewContents &>(d).contentsView();
    }
};

QByteArray everyByte() {
    QByteArray bytes;
    for (int round = 0; round < 2; ++round)
        for (int b = 0; b < 256; ++b) bytes.append(char(b));
    return bytes;
}
} // namespace

TEST_F(FileViewer, ABinaryFileIsShownOneCharacterPerByte) {
    const QByteArray bytes = everyByte();
    const QString path = file("picture.bin", bytes);
    answer([&](QDialog &d) {
        EXPECT_EQ(d.windowTitle(), "Contents of [" + path + "]");
        const QString &text = view(d)->text();
        ASSERT_EQ(text.size(), bytes.size());
        // Code page 1252: ASCII and Latin-1 as they are, 0x80 the euro sign, 0x81 kept.
        EXPECT_EQ(text[0x41], QChar('A'));
        EXPECT_EQ(text[0xE9], QChar(0xE9));
        EXPECT_EQ(text[0x80], QChar(0x20AC));
        EXPECT_EQ(text[0x81], QChar(0x81));
        EXPECT_EQ(text[0], QChar(0));
        // Lines end at LF (0x0A) and CR (0x0D); what does not draw is drawn as a symbol.
        EXPECT_EQ(view(d)->displayLine(0).size(), 10);
        EXPECT_EQ(view(d)->displayLine(0)[0], QChar(0x2400));
        EXPECT_EQ(view(d)->displayLine(0)[9], QChar(0x2409));
        EXPECT_EQ(view(d)->displayLine(1), QString(QChar(0x240B)) + QChar(0x240C));
        const QString third = view(d)->displayLine(2);
        EXPECT_EQ(third.size(), 256 - 14 + 10);
        EXPECT_TRUE(third.contains("ABC"));
        EXPECT_EQ(third[0x7F - 14], QChar(0x2421));
        click(d, "cmdClose");
        EXPECT_FALSE(d.isVisible());
    });
    modDialogs::showContentsForFileDialog(path);
    EXPECT_EQ(runner->shownDialogs(), QStringList({"frmViewContents"}));
}

TEST_F(FileViewer, EmptyAndMissingFiles) {
    const QString empty = file("empty.txt", "");
    answer([](QDialog &d) {
        EXPECT_TRUE(view(d)->text().isEmpty());
        EXPECT_EQ(view(d)->lineCount(), 1);
        d.grab();
        click(d, "cmdClose");
    });
    modDialogs::showContentsForFileDialog(empty);
    modDialogs::showContentsForFileDialog(dir.filePath("missing.txt"));
    modDialogs::showContentsForFileDialog(dir.path()); // a folder
    EXPECT_EQ(runner->shownDialogs().size(), 1);
    EXPECT_TRUE(messages->shown().empty());
}

TEST_F(FileViewer, ALargeFileWithoutLineBreaksOpensAndDrawsAScreenful) {
    // 24 MB of bytes without a line feed or carriage return.
    QByteArray bytes(24 * 1024 * 1024, 0);
    quint32 state = 12345;
    for (char &b : bytes) {
        state = state * 1664525u + 1013904223u;
        b = char((state >> 24) % 0xF0 + 0x0E);
    }
    const QString path = file("large.bin", bytes);
    answer([&](QDialog &d) {
        const ContentsView *contents = view(d);
        ASSERT_EQ(contents->text().size(), bytes.size());
        const qsizetype lines =
            (bytes.size() + ContentsView::kLineWidth - 1) / ContentsView::kLineWidth;
        EXPECT_EQ(contents->lineCount(), lines);
        d.resize(800, 600);
        d.grab(); // draws the first screenful
        QTest::keyClick(const_cast<ContentsView *>(contents), Qt::Key_End, Qt::ControlModifier);
        d.grab(); // and the last
        EXPECT_EQ(contents->displayLine(lines - 1).size(),
                  bytes.size() - (lines - 1) * ContentsView::kLineWidth);
        click(d, "cmdClose");
    });
    modDialogs::showContentsForFileDialog(path);
}

TEST_F(FileViewer, TheWindowKeepsItsMinimumAndMargins) {
    const QString path = file("notes.txt", "first\r\nsecond\r\n");
    answer([](QDialog &d) {
        d.resize(100, 80);
        EXPECT_EQ(d.size(), QSize(300, 300)) << "4500 x 4500 twips";
        d.resize(900, 700);
        QApplication::processEvents();
        const QWidget *box = view(d);
        const QWidget *close = d.findChild<QPushButton *>("cmdClose");
        EXPECT_EQ(d.width() - box->geometry().right() - 1, 7) << "105 twips";
        EXPECT_EQ(d.height() - close->geometry().bottom() - 1, 7);
        EXPECT_EQ(d.width() - close->geometry().right() - 1, 7);
        EXPECT_EQ(close->geometry().top() - box->geometry().bottom() - 1, 6) << "90 twips";
        EXPECT_EQ(view(d)->lineCount(), 2);
        EXPECT_EQ(view(d)->displayLine(1), "second");
        EXPECT_FALSE(d.windowFlags() & Qt::WindowMinimizeButtonHint);
        click(d, "cmdClose");
    });
    modDialogs::showContentsForFileDialog(path);
}

TEST_F(FileViewer, ViewFileShowsTheTextFileTheFormatDialogDescribes) {
    const QString data = file("orders.txt", "Id;Item\r\n1;Pen\r\n");
    answer([&](QDialog &d) {
        pick(combo(d, "cboTextFormat"), 2);
        type(box(d, "txtDelimiterCharacter"), ";");
        check(d, "chkColumnHeaderPresent")->click();
        click(d, "cmdViewFile");
        // The data source is open again afterwards: the preview shows the records.
        tabs(d)->setCurrentIndex(5);
        const auto *grid = d.findChild<QTableView *>("grdPreview");
        ASSERT_TRUE(grid);
        EXPECT_EQ(grid->model()->rowCount(), 1);
        EXPECT_EQ(grid->model()->index(0, 1).data().toString(), "Pen");
        click(d, "cmdCancel");
    });
    answer([&](QDialog &d) {
        EXPECT_EQ(d.windowTitle(), "Contents of [" + data + "]");
        EXPECT_EQ(view(d)->text(), "Id;Item\r\n1;Pen\r\n");
        click(d, "cmdClose");
    });
    EXPECT_TRUE(modDialogs::showDefineTextFormatDialog(data));
    EXPECT_EQ(runner->shownDialogs(), QStringList({"frmDefineTextFormat", "frmViewContents"}));
}

// View File of the text-file format dialog shows the file in the character set the dialog shows
// for it (a UTF-8 file once came out as "Ã…sa;TromsÃ¸").
TEST_F(FileViewer, ViewFileReadsTheFileInTheCharacterSetTheFormatDialogShows) {
    struct Case {
        const char *name;
        QByteArray bytes;
        QByteArray section; // "" for none
        const char *set;    // as the dialog shows it
    };
    const Case cases[] = {
        {"UTF-8", "\xc3\x85sa;Troms\xc3\xb8\r\n", "", "UTF-8"},
        {"a byte-order mark", "\xef\xbb\xbf\xc3\x85sa;Troms\xc3\xb8\r\n", "", "UTF-8"},
        {"code page 1252", "\xc5sa;Troms\xf8\r\n", "", "ANSI"},
        {"UTF-8 named", "\xc3\x85sa;Troms\xc3\xb8\r\n", "CharacterSet=65001\r\n", "UTF-8"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(schemaPath());
        const QString path = file("people.csv", c.bytes);
        if (!c.section.isEmpty()) file("schema.ini", "[people.csv]\r\n" + c.section);
        QString shown;
        answer([&](QDialog &d) {
            EXPECT_EQ(combo(d, "cboCharacterSet")->currentText(), c.set);
            click(d, "cmdViewFile");
            click(d, "cmdCancel");
        });
        answer([&](QDialog &d) {
            shown = view(d)->text();
            click(d, "cmdClose");
        });
        EXPECT_TRUE(modDialogs::showDefineTextFormatDialog(path));
        EXPECT_EQ(shown, QString::fromUtf8("Åsa;Tromsø\r\n"));
    }
}
