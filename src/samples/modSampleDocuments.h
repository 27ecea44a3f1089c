// The documents Labelwright ships as samples, and the sheets its tests and benchmarks print: a
// label stock, texts, database texts and Code 128 symbols, linked to a data source, written
// as document files like the designer writes them.
#pragma once
#include <QString>
#include <cstdint>
#include <memory>

class clsDocument;

namespace modSampleDocuments {
// Registers what a document needs to be built, written and read (classes, label objects,
// barcode tables) without starting a program: for the samples tool and the tests.
void registerClasses();

// A label stock in mils.
struct Stock {
    int32_t rows = 10, columns = 3;
    double labelWidth = 2625, labelHeight = 1000;
    double leftMargin = 187.5, topMargin = 500, rowSeparation = 0, columnSeparation = 125;
    double pageWidth = 8500, pageHeight = 11000;
};

// One label of that size alone on a page of its size, no margins.
Stock singleLabel(double width, double height);

// A new document of the stock printing on the printer of that name ("" keeps the default).
std::shared_ptr<clsDocument> makeDocument(const Stock &stock, const QString &printerName);
// A text at the box of the side (0 front, 1 back); "<<Field>>" tags make it a database text merged
// with each record.
void addText(clsDocument &document, const QString &text, int32_t points, int32_t left, int32_t top,
             int32_t width, int32_t height, int32_t side = 0);
// A Code 128 symbol at the place on the side, sized for the sample value; its data "<<Field>>" tags
// read the record, anything else is printed as it stands. Its readable text in the default size,
// or in that many points.
void addCode128(clsDocument &document, const QString &data, const QString &sampleValue,
                int32_t left, int32_t top, int32_t height, int32_t side = 0,
                int32_t textPoints = 0);
// The document takes its records from the table of the data source (type and connection
// settings as clsDBAddress keeps them; type 0 the sample database). Nothing is opened now.
void linkToDataSource(clsDocument &document, int32_t sourceType, const QString &settings,
                      const QString &table);

// The sample "Address Labels": a Letter sheet of 30 address labels (3 across, 10 down) from
// the sample database's Customers: name, company and address, and the phone number as Code 128.
std::shared_ptr<clsDocument> makeAddressSheet(const QString &printerName);

// A 4 x 2 inch shipping label for a thermal printer, one a page: "Ship to", the customer's name
// and the phone number as Code 128, from the sample database's Customers.
std::shared_ptr<clsDocument> makeShippingLabel(const QString &printerName);

// The merge sheet of the benchmark: the same Letter sheet of 30 labels, each the name and
// address as one text line and the code as Code 128, from the table of a text data file (a
// CSV file with a schema.ini beside it; table: the file's name).
std::shared_ptr<clsDocument> makeMergeSheet(const QString &printerName, const QString &textFile);

// The memory benchmark's sheet: the same Letter sheet of 30 labels, each the field Name of the
// table Stock of an SQLite database file and, with pictures, the picture its field Photo holds.
std::shared_ptr<clsDocument> makeStockSheet(const QString &printerName, const QString &database,
                                            bool pictures);

// A Letter page holding that many 8-point texts, each the pattern with its number for %1, named
// "text1", "text2" ... as the designer names them, spread over the page: the many-objects
// document of the memory test and the benchmark.
std::shared_ptr<clsDocument> makeTextPage(int32_t count, const QString &pattern);

// Writes the document file; false when it could not be written.
bool writeDocument(const std::shared_ptr<clsDocument> &document, const QString &path);
} // namespace modSampleDocuments
