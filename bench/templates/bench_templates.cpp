// The label-stock library at the size of a large catalogue: 5,000 products (each with an outline
// and a cut-out, filed in 50 categories of 5 groups) written through the template database's
// editing operations, then read back: the product names into list boxes, one product's
// description with its shapes, and a criteria search of the Find Template dialog (1,250 of the
// 5,000 products). Also reads every product of the shipped standard catalogue.
#include "database/clsDBConnection.h"
#include "document/clsCollObj.h"
#include "document/clsObject.h"
#include "document/modDocumentClasses.h"
#include "foundation/ControlAdapters.h"
#include "foundation/modClassFactory.h"
#include "graphics/modGraphicsClasses.h"
#include "objects/modLabelObjectClasses.h"
#include "templates/clsTemplateDB.h"
#include "templates/modTemplateDBSchema.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {
constexpr int kProducts = 5000;
constexpr int kCategories = 50;
// The catalogue file that main writes once and three of the reading benchmarks open.
QString g_path;

// A list box that only counts and keeps its items.
class Box : public controls::IListControl {
public:
    QStringList items;
    int index = -1;
    controls::ListKind kind() const override { return controls::ListKind::ListBox; }
    int listCount() const override { return int(items.size()); }
    int listIndex() const override { return index; }
    void setListIndex(int position) override { index = position; }
    QString list(int position) const override { return items.value(position); }
    void setList(int, const QString &) override {}
    int itemData(int) const override { return 0; }
    void setItemData(int, int) override {}
    QString text() const override { return {}; }
    void setText(const QString &) override {}
    void clear() override { items.clear(); }
    void addItem(const QString &text) override { items << text; }
    void insertItem(int position, const QString &text) override { items.insert(position, text); }
    bool selected(int) const override { return false; }
    void setSelected(int, bool) override {}
    int selCount() const override { return 0; }
    int multiSelect() const override { return 0; }
    int style() const override { return 0; }
};

// A list view that keeps just its row count and the latest sub-item text. addItem returns the new
// count, so rows are numbered from 1.
class View : public controls::IListView {
public:
    int items = 0;
    int count() const override { return items; }
    bool checkboxes() const override { return false; }
    bool multiSelect() const override { return false; }
    bool checked(int) const override { return false; }
    bool selected(int) const override { return false; }
    int selectedItem() const override { return 0; }
    void clear() override { items = 0; }
    int addItem(const QString &) override { return ++items; }
    QString text(int) const override { return {}; }
    QString subItem(int, int) const override { return {}; }
    void setSubItem(int, int, const QString &text) override { last = text; }
    QString last;
    void setSelected(int, bool) override {}
    void setChecked(int, bool) override {}
};

// Makes product i from its number alone: i = 7 gives "Product 7, 4 across" with 4 columns and 8
// rows. GetLabelData builds the same name again to look a product up, so the two formulas must
// agree.
std::shared_ptr<clsTemplateInfo> stock(int i) {
    auto s = std::make_shared<clsTemplateInfo>();
    s->setProductName(QStringLiteral("Product %1, %2 across").arg(i).arg(1 + i % 4));
    s->setColumns(1 + i % 4);
    s->setRows(1 + i % 10);
    clsCollObj shapes;
    auto outline = std::make_shared<clsObject>();
    outline->initializeForOutline(0);
    // Widths run from 1000 to 1999 and then repeat, so neighbouring products have different
    // outlines.
    outline->setLabelWidth(1000 + i % 1000);
    auto hole = std::make_shared<clsObject>();
    hole->initializeForCutout(2);
    hole->setLabelWidth(100);
    hole->setLabelHeight(100);
    shapes.addObjectToBottom(outline);
    shapes.addObjectToBottom(hole);
    // The collection is a local, so this pointer is good only until the function returns. Its two
    // shapes are what GetLabelData counts.
    s->setClipObjects(&shapes);
    return s;
}

// Writes the large catalogue into a new file, in one transaction as the catalogue builder does.
bool writeCatalogue(const QString &path) {
    // Clears away the file of an earlier iteration. The result is ignored because a missing file
    // is no failure here.
    QFile::remove(path);
    QString error;
    if (!modTemplateDBSchema::createTemplateDatabase(path, error)) return false;
    clsTemplateDB db;
    db.initializeLabelDatabase(path);
    bool ok = db.getDBConnection()->beginTransaction();
    for (int g = 0; g < 5; ++g) {
        clsGroupInfo group;
        group.setName(QStringLiteral("Group %1").arg(g));
        // The call stands before "&& ok" so that it runs even after an earlier failure; the other
        // way round, one failure would skip all later steps. A single failure still makes the
        // final result false.
        ok = db.addGroup(&group) && ok;
    }
    for (int c = 0; c < kCategories; ++c) {
        clsCategoryInfo category;
        category.setName(QStringLiteral("Category %1").arg(c));
        ok = db.addCategory(&category) && ok;
        // Groups and categories are added before anything is filed under their names. Category c
        // goes into group c % 5, which gives each group 10 categories.
        ok = db.addCategoryInGroup(QStringLiteral("Group %1").arg(c % 5), category.getName()) && ok;
    }
    for (int i = 0; i < kProducts; ++i) {
        auto s = stock(i);
        ok = db.addProduct(s.get()) && ok;
        QString name = s->getProductName();
        // Product i goes into category i % 50, so each category holds 100 products and product
        // 4999 lands in Category 49.
        ok =
            db.addProductInCategory(QStringLiteral("Category %1").arg(i % kCategories), name) && ok;
    }
    // The commit comes first for the same reason as above: the transaction is closed even when a
    // step failed.
    return db.getDBConnection()->commitTransaction() && ok;
}

void WriteCatalogue(benchmark::State &state) {
    // A file of its own, so that rewriting it leaves the catalogue of the reading benchmarks
    // untouched.
    const QString path = g_path + QStringLiteral(".write");
    for (auto _ : state)
        if (!writeCatalogue(path)) state.SkipWithError("the catalogue was not written");
    state.counters["products/s"] =
        benchmark::Counter(double(state.iterations()) * kProducts, benchmark::Counter::kIsRate);
}

// The data layer hands out the rows of a repeated, equal query again without running it: each
// iteration runs two different queries so that both are run every time.
void FillBoxesWithProducts(benchmark::State &state) {
    clsTemplateDB db;
    db.initializeLabelDatabase(g_path);
    for (auto _ : state) {
        // New boxes in each iteration, because both calls append and the counts would otherwise
        // add up.
        Box all, others;
        db.appendBoxWithAllProducts(&all, QStringLiteral("Product 4999, 4 across"));
        db.appendBoxWithProductsNotInCategory(QStringLiteral("Category 0"), &others, {});
        // Category 0 holds the products whose number divides by 50, which is 100 of them, so the
        // second box must list 4900 names. Both boxes together give the 9900 names an iteration
        // used for the rate below.
        if (all.listCount() != kProducts ||
            others.listCount() != kProducts - kProducts / kCategories)
            state.SkipWithError("not every product listed");
    }
    state.counters["names/s"] =
        benchmark::Counter(double(state.iterations()) * (2 * kProducts - kProducts / kCategories),
                           benchmark::Counter::kIsRate);
}

void GetLabelData(benchmark::State &state) {
    clsTemplateDB db;
    db.initializeLabelDatabase(g_path);
    int i = 0;
    for (auto _ : state) {
        // Goes on to the next product in each iteration and starts again after 4999, so two
        // lookups in a row never ask for the same name.
        const auto s = db.getLabelData(QStringLiteral("Product %1, %2 across")
                                           .arg(i % kProducts)
                                           .arg(1 + (i % kProducts) % 4));
        // The outline and the hole from stock: any other count means the shapes did not survive
        // the way through the database.
        if (s->getClipObjects()->getNumberOfObjects() != 2) state.SkipWithError("shapes lost");
        ++i;
    }
}

void CriteriaSearch(benchmark::State &state) {
    clsTemplateDB db;
    db.initializeLabelDatabase(g_path);
    for (auto _ : state) {
        // New in each iteration because rows are appended. The row count is only kept from being
        // optimized away, not compared with an expected number.
        View view;
        db.appendListViewForSelectedCriteria(
            &view, QStringLiteral("%4%across%"), QStringLiteral("%"), QStringLiteral("1.5"),
            QStringLiteral("%"), QStringLiteral("%"), QStringLiteral("4"), 1);
        benchmark::DoNotOptimize(view.items);
    }
}

void ShippedCatalogueEveryProduct(benchmark::State &state) {
    clsTemplateDB db;
    db.initializeLabelDatabase(QStringLiteral(LW_TEMPLATE_DB_PATH));
    Box names;
    // The names are listed once, outside the timed loop. One iteration then loads every product,
    // so the reported time is for the whole catalogue, not for one product.
    db.appendBoxWithAllProducts(&names, {});
    for (auto _ : state)
        for (const QString &name : names.items) benchmark::DoNotOptimize(db.getLabelData(name));
    // A plain value, not a rate: it shows how many products that time covers.
    state.counters["products"] = double(names.items.size());
}

// Fixed at one iteration, since each one builds a whole 5,000-product file; otherwise the library
// would choose the number itself.
BENCHMARK(WriteCatalogue)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(FillBoxesWithProducts)->Unit(benchmark::kMillisecond);
BENCHMARK(GetLabelData)->Unit(benchmark::kMicrosecond);
BENCHMARK(CriteriaSearch)->Unit(benchmark::kMillisecond);
BENCHMARK(ShippedCatalogueEveryProduct)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    // Deleted with all its files when main returns, including the ".write" file, whose path is
    // g_path with a suffix.
    QTemporaryDir dir;
    g_path = dir.filePath(QStringLiteral("lbwcusdb.mdb"));
    modClassFactory::registerFoundationClasses();
    modGraphicsClasses::registerGraphicsClasses();
    modDocumentClasses::registerDocumentClasses();
    modLabelObjectClasses::registerLabelObjectClasses();
    // Runs after the classes are registered and before any benchmark, whichever ones the command
    // line selects. On failure nothing is measured, since the reading benchmarks would have no
    // catalogue to open.
    if (!writeCatalogue(g_path)) {
        std::fprintf(stderr, "bench_templates: cannot write the catalogue\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
