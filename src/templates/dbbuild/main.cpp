// lwtemplatedb <catalogue.txt> <database>: writes the standard label-stock catalogue from its
// text source (data/templates/lbwdb.txt, whose head describes the format) through the template
// database's own stored queries. Any line it cannot read stops the build with its number.
#include "database/clsDBConnection.h"
#include "database/modDatabaseClasses.h"
#include "document/clsCollObj.h"
#include "document/clsObject.h"
#include "document/clsTemplateInfo.h"
#include "document/modDocumentClasses.h"
#include "foundation/modClassFactory.h"
#include "foundation/modMeasurements.h"
#include "graphics/modGraphicsClasses.h"
#include "objects/modLabelObjectClasses.h"
#include "templates/clsTemplateDB.h"
#include "templates/modTemplateDBSchema.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextStream>
#include <cstdio>
#include <map>
#include <stdexcept>

namespace {
// Prints the message to stderr under the tool's name and returns the exit code 1, so main can
// report and leave in one return statement.
int fail(const QString &message) {
    std::fprintf(stderr, "lwtemplatedb: %s\n", qPrintable(message));
    return 1;
}

// Holds lengths in the unit of the block; product() turns them into mils. A circle is kept as an
// ellipse whose width equals its height. x and y stay 0 for a label, as only a cut-out has a
// position.
struct Shape {
    int32_t type = 0; // 0 rectangle, 2 ellipse
    double width = 0, height = 0, radius = 0, x = 0, y = 0;
};

// A run of lines up to the next blank one. The first line gives kind and name, the others go into
// values, where a key may repeat, such as several cut-outs of one product. The line kept here is
// the first one and is what the error messages give.
struct Block {
    int line = 0;
    QString kind; // "group", "category" or "product"
    QString name;
    std::multimap<QString, QString> values;
    QString value(const QString &key, const QString &fallback = {}) const {
        const auto it = values.find(key);
        return it == values.end() ? fallback : it->second;
    }
    // A multimap keeps equal keys in the order of insertion, so cut-outs come out in source order.
    // A key that is not there gives an empty list.
    QStringList all(const QString &key) const {
        QStringList list;
        for (auto [it, end] = values.equal_range(key); it != end; ++it) list << it->second;
        return list;
    }
};

// A read failure of the block that starts at a line.
struct SourceError : std::runtime_error {
    // Only the line is taken from the block, so readBlocks can pass a block with nothing but its
    // line set.
    SourceError(const Block &block, const QString &what)
        : std::runtime_error(
              QStringLiteral("line %1: %2").arg(block.line).arg(what).toStdString()) {}
};

double number(const Block &block, const QString &text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || value < 0)
        throw SourceError(block, QStringLiteral("not a length: \"%1\"").arg(text));
    return value;
}

// "<a> x <b>" as two numbers.
std::pair<double, double> size(const Block &block, const QString &text) {
    // There must be exactly two parts: both "4" and "4 x 2 x 1" are refused.
    const QStringList parts = text.split(QLatin1Char('x'));
    if (parts.size() != 2) throw SourceError(block, QStringLiteral("not a size: \"%1\"").arg(text));
    return {number(block, parts[0]), number(block, parts[1])};
}

// "<a> <first>, <b> <second>" as two numbers, each given with its word.
std::pair<double, double> pair(const Block &block, const QString &text, const QString &first,
                               const QString &second) {
    // Captures 1 and 3 are the numbers, 2 and 4 their words. "3 across, 10 down" is read as 3 and
    // 10, while "10 down, 3 across" is refused rather than swapped. A missing key arrives as empty
    // text and fails here too, which makes layout a required key.
    static const QRegularExpression form(
        QStringLiteral(R"(^\s*(\S+)\s+(\w+)\s*,\s*(\S+)\s+(\w+)\s*$)"));
    const auto match = form.match(text);
    if (!match.hasMatch() || match.captured(2) != first || match.captured(4) != second)
        throw SourceError(
            block, QStringLiteral("expected \"<n> %1, <n> %2\": \"%3\"").arg(first, second, text));
    return {number(block, match.captured(1)), number(block, match.captured(3))};
}

// "rectangle <w> x <h>[, radius <r>]", "ellipse <w> x <h>" or "circle <d>", then for a cut-out
// " at <x>, <y>".
Shape shape(const Block &block, QString text, bool cutout) {
    Shape s;
    // The position comes off the end first, so that what is left reads like the shape of a label:
    // "circle 0.5 at 1, 2" sets x to 1 and y to 2 and leaves "circle 0.5".
    if (cutout) {
        const qsizetype at = text.indexOf(QStringLiteral(" at "));
        if (at < 0) throw SourceError(block, QStringLiteral("a cut-out needs \"at <x>, <y>\""));
        const QStringList position = text.mid(at + 4).split(QLatin1Char(','));
        if (position.size() != 2) throw SourceError(block, QStringLiteral("bad cut-out position"));
        s.x = number(block, position[0]);
        s.y = number(block, position[1]);
        text = text.left(at);
    }
    const QString kind = text.section(QLatin1Char(' '), 0, 0);
    QString rest = text.section(QLatin1Char(' '), 1);
    if (kind == QLatin1String("circle")) {
        s.type = 2;
        s.width = s.height = number(block, rest);
    } else if (kind == QLatin1String("ellipse") || kind == QLatin1String("rectangle")) {
        s.type = kind == QLatin1String("ellipse") ? 2 : 0;
        // 9 is the length of ", radius ". In "4 x 2, radius 0.125" the comma is at 5, so the
        // radius is read from 14 on. It must be cut off before size() runs, which would otherwise
        // take it as part of the height and fail.
        if (const qsizetype comma = rest.indexOf(QStringLiteral(", radius ")); comma >= 0) {
            if (s.type != 0)
                throw SourceError(block, QStringLiteral("only rectangles are rounded"));
            s.radius = number(block, rest.mid(comma + 9));
            rest = rest.left(comma);
        }
        std::tie(s.width, s.height) = size(block, rest);
    } else {
        throw SourceError(block, QStringLiteral("unknown shape \"%1\"").arg(kind));
    }
    // number() lets 0 through, so a shape without width or height is caught here, whichever branch
    // read it.
    if (s.width <= 0 || s.height <= 0) throw SourceError(block, QStringLiteral("an empty shape"));
    return s;
}

// Checks only the form of the lines and the kind of each block; unknown keys and bad values are
// found later by checkKeys() and product(). A comment line is skipped without ending the block, so
// it may stand between two keys.
std::vector<Block> readBlocks(QTextStream &in) {
    std::vector<Block> blocks;
    Block current;
    int lineNumber = 0;
    // Without a kind there is nothing to keep, so several blank lines in a row add no empty
    // blocks.
    const auto close = [&] {
        if (!current.kind.isEmpty()) blocks.push_back(current);
        current = Block();
    };
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        ++lineNumber;
        if (line.startsWith(QLatin1Char('#'))) continue;
        if (line.isEmpty()) {
            close();
            continue;
        }
        // The first colon divides the line, so a value may contain others. A position of 0 means
        // an empty key and -1 no colon; both are refused.
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        if (colon < 1) {
            // Replaces the line of the block's start, so the message points at the faulty line
            // itself.
            current.line = lineNumber;
            throw SourceError(current, QStringLiteral("expected \"key: value\""));
        }
        const QString key = line.left(colon).trimmed();
        const QString value = line.mid(colon + 1).trimmed();
        if (current.kind.isEmpty()) {
            current.line = lineNumber;
            if (key != QLatin1String("group") && key != QLatin1String("category") &&
                key != QLatin1String("product"))
                throw SourceError(current, QStringLiteral("a block starts with its kind"));
            current.kind = key;
            current.name = value;
        } else {
            current.values.emplace(key, value);
        }
    }
    // The last block may end with the file instead of a blank line.
    close();
    return blocks;
}

// Without this a misspelt key would be ignored and its default used: "margin" for "margins" would
// quietly give margins of 0.
void checkKeys(const Block &block, const QStringList &known) {
    for (const auto &[key, value] : block.values)
        if (!known.contains(key))
            throw SourceError(block, QStringLiteral("unknown key \"%1\"").arg(key));
}

// The label-stock description of a product block, lengths in mils.
std::shared_ptr<clsTemplateInfo> product(const Block &block) {
    checkKeys(block,
              {QStringLiteral("category"), QStringLiteral("kind"), QStringLiteral("unit"),
               QStringLiteral("page"), QStringLiteral("layout"), QStringLiteral("label"),
               QStringLiteral("cutout"), QStringLiteral("pitch"), QStringLiteral("margins")});
    const QString unit = block.value(QStringLiteral("unit"), QStringLiteral("in"));
    if (unit != QLatin1String("in") && unit != QLatin1String("mm"))
        throw SourceError(block, QStringLiteral("unknown unit \"%1\"").arg(unit));
    // The unit code is 3 for mm and 1 for inches, so 2.625 in becomes 2625 mils.
    const auto mils = [&](double length) {
        return modMeasurements::convertToMils(unit == QLatin1String("mm") ? 3 : 1, length);
    };
    static const std::map<QString, int32_t> kinds = {
        {QStringLiteral("sheet"), 0}, {QStringLiteral("roll"), 1}, {QStringLiteral("card"), 2}};
    const auto kind = kinds.find(block.value(QStringLiteral("kind"), QStringLiteral("sheet")));
    if (kind == kinds.end()) throw SourceError(block, QStringLiteral("unknown kind"));

    auto stock = std::make_shared<clsTemplateInfo>();
    stock->setProductName(block.name);
    stock->setPageType(kind->second);
    QString page = block.value(QStringLiteral("page"));
    if (page.isEmpty()) throw SourceError(block, QStringLiteral("no page"));
    stock->setPageOrientation(1);
    // 10 is the length of " landscape". The word sets only the orientation; width and height are
    // stored in the order they are written.
    if (page.endsWith(QStringLiteral(" landscape"))) {
        stock->setPageOrientation(2);
        page.chop(10);
    }
    const auto [pageWidth, pageHeight] = size(block, page);
    stock->setPageWidth(mils(pageWidth));
    stock->setPageHeight(mils(pageHeight));
    const auto [across, down] = pair(block, block.value(QStringLiteral("layout")),
                                     QStringLiteral("across"), QStringLiteral("down"));
    // The conversion to int32_t below would cut 2.5 down to 2, so a count that differs from its
    // whole part is refused.
    if (across < 1 || down < 1 || across != int(across) || down != int(down))
        throw SourceError(block, QStringLiteral("bad layout"));
    stock->setColumns(int32_t(across));
    stock->setRows(int32_t(down));

    const Shape label = shape(block, block.value(QStringLiteral("label")), false);
    const QString pitchText = block.value(QStringLiteral("pitch"));
    // Without a pitch the labels touch: the label size stands in for it and both separations
    // become 0.
    const auto [pitchAcross, pitchDown] =
        pitchText.isEmpty()
            ? std::pair{label.width, label.height}
            : pair(block, pitchText, QStringLiteral("across"), QStringLiteral("down"));
    if (pitchAcross < label.width || pitchDown < label.height)
        throw SourceError(block, QStringLiteral("a pitch below the label size"));
    // A pitch runs from one label to the same edge of the next, a separation is the gap between
    // them. A pitch of 2.75 in with a label 2.625 in wide leaves 125 mils. The test above keeps
    // the gap from going below 0.
    stock->setColumnSeparation(mils(pitchAcross) - mils(label.width));
    stock->setRowSeparation(mils(pitchDown) - mils(label.height));
    const QString marginText = block.value(QStringLiteral("margins"));
    const auto [left, top] = marginText.isEmpty() ? std::pair{0.0, 0.0}
                                                  : pair(block, marginText, QStringLiteral("left"),
                                                         QStringLiteral("top"));
    stock->setLeftMargin(mils(left));
    stock->setTopMargin(mils(top));

    clsCollObj shapes;
    // Adds one shape at the end of the collection, in mils. The label goes in first and the
    // cut-outs follow in source order, the order in which sameShapes() compares them. A radius of
    // 0.125 in gives a corner of 250 mils.
    const auto add = [&](const Shape &s, bool cutout) {
        auto holder = std::make_shared<clsObject>();
        if (cutout)
            holder->initializeForCutout(s.type);
        else
            holder->initializeForOutline(s.type);
        holder->setLabelXPos(mils(s.x));
        holder->setLabelYpos(mils(s.y));
        holder->setLabelWidth(mils(s.width));
        holder->setLabelHeight(mils(s.height));
        // The corner ellipse is twice the radius across.
        const int32_t corner = int32_t(std::lround(2 * mils(s.radius)));
        holder->setLabelRDW(corner);
        holder->setLabelRDH(corner);
        shapes.addObjectToBottom(holder);
    };
    add(label, false);
    for (const QString &cutout : block.all(QStringLiteral("cutout")))
        add(shape(block, cutout, true), true);
    stock->setClipObjects(&shapes);
    return stock;
}
// Compares item by item, counting from 1, so equal shapes in another order are different. The
// values must match exactly, which makes a change on the way through the database show up.
bool sameShapes(const clsTemplateInfo &a, const clsTemplateInfo &b) {
    const auto as = a.getClipObjects(), bs = b.getClipObjects();
    if (as->getNumberOfObjects() != bs->getNumberOfObjects()) return false;
    for (int32_t i = 1; i <= as->getNumberOfObjects(); ++i) {
        const auto x = as->getObjectItem(i), y = bs->getObjectItem(i);
        if (x->getObjectType() != y->getObjectType() || x->getLabelXPos() != y->getLabelXPos() ||
            x->getLabelYpos() != y->getLabelYpos() || x->getLabelWidth() != y->getLabelWidth() ||
            x->getLabelHeight() != y->getLabelHeight() || x->getLabelRDW() != y->getLabelRDW() ||
            x->getCombineMode() != y->getCombineMode())
            return false;
    }
    return true;
}
} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    if (argc != 3) return fail(QStringLiteral("usage: lwtemplatedb <catalogue.txt> <database>"));
    modClassFactory::registerFoundationClasses();
    modGraphicsClasses::registerGraphicsClasses();
    modDocumentClasses::registerDocumentClasses();
    modDatabaseClasses::registerDatabaseClasses();
    modLabelObjectClasses::registerLabelObjectClasses();
    QFile source(QString::fromLocal8Bit(argv[1]));
    if (!source.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot read ") + source.fileName());
    QTextStream in(&source);
    in.setEncoding(QStringConverter::Utf8);

    const QString path = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(QFileInfo(path).absolutePath());
    // createTemplateDatabase refuses a path that exists, so an earlier result has to go first. A
    // build that fails later therefore leaves no older catalogue behind.
    QFile::remove(path);
    QString error;
    if (!modTemplateDBSchema::createTemplateDatabase(path, error)) return fail(error);

    int products = 0;
    try {
        // The whole text is read before the database is opened, so a line without a colon or a
        // block of unknown kind stops the build before the first insert.
        const std::vector<Block> blocks = readBlocks(in);
        clsTemplateDB catalogue;
        catalogue.initializeLabelDatabase(path);
        const auto connection = catalogue.getDBConnection();
        if (!connection->isConnectionOpen()) return fail(connection->readErrorMessage());
        // One transaction for the whole file: written at once, or not at all.
        connection->beginTransaction();
        // Blocks are written in source order, so a group has to stand before the categories that
        // name it, and a category before its products.
        for (const Block &block : blocks) {
            bool ok = true;
            if (block.kind == QLatin1String("group")) {
                checkKeys(block, {QStringLiteral("description")});
                clsGroupInfo group;
                group.setName(block.name);
                group.setDescription(block.value(QStringLiteral("description")));
                ok = catalogue.addGroup(&group);
            } else if (block.kind == QLatin1String("category")) {
                checkKeys(block, {QStringLiteral("group"), QStringLiteral("description")});
                clsCategoryInfo category;
                category.setName(block.name);
                category.setDescription(block.value(QStringLiteral("description")));
                ok = catalogue.addCategory(&category);
                // A category may name no group at all, while a product without a category is
                // refused below. Once ok is false, the remaining links are skipped and the error
                // after the branches is thrown.
                for (const QString &group : block.all(QStringLiteral("group")))
                    ok = ok && catalogue.addCategoryInGroup(group, block.name);
            } else {
                const auto stock = product(block);
                ok = catalogue.addProduct(stock.get());
                const QStringList categories = block.all(QStringLiteral("category"));
                if (categories.isEmpty()) throw SourceError(block, QStringLiteral("no category"));
                for (QString category : categories) {
                    QString name = block.name;
                    ok = ok && catalogue.addProductInCategory(category, name);
                }
                // Read back, the product has the label and cut-outs of its source.
                if (ok && !sameShapes(*stock, *catalogue.getLabelData(block.name)))
                    throw SourceError(block, QStringLiteral("the shapes read back differ"));
                ++products;
            }
            if (!ok)
                throw SourceError(block, QStringLiteral("\"%1\" could not be written (a name "
                                                        "used twice, or a group or category "
                                                        "not defined before it)")
                                             .arg(block.name));
        }
        if (!connection->commitTransaction()) return fail(connection->readErrorMessage());
    } catch (const SourceError &e) {
        // The catalogue and the connection are local to the try block, so this function has let go
        // of both before the unfinished file is deleted.
        QFile::remove(path);
        return fail(QString::fromStdString(e.what()));
    }
    std::printf("lwtemplatedb: %d products\n", products);
    return 0;
}
