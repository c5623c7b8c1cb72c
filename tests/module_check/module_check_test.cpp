/*
 * Runs the module checker on small app trees written to a temporary folder and compares the faults
 * it finds with the expected ones. Each row of the case table holds additions to a shared base
 * tree; writeTree merges the two and writes the files, the manifest and the rules, and check reads
 * the manifest, then the rules, and passes both to EdgeChecker. Two further tests cover what the
 * table cannot: a manifest that fails to read, and the exit codes and output of the checker run as
 * a program.
 */
#include "edge_checker.h"
#include "module_manifest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using vorna::module_check::EdgeChecker;
using vorna::module_check::ModuleManifest;

// A small app tree: two core modules, two features; core_b uses core_a privately, the
// features use core_b. Cases add files, manifest lines and rules to it.
const std::map<std::string, std::string> baseFiles = {
    {"app/core/a/a.h", "#pragma once\n"},
    {"app/core/a/a.cpp", "#include \"a.h\"\n"},
    {"app/core/b/b.h", "#pragma once\n"},
    {"app/core/b/b.cpp", "#include \"b.h\"\n#include \"core/a/a.h\"\n"},
    {"app/features/orders/presentation/orders_page.h", "#pragma once\n"},
    {"app/features/orders/presentation/orders_page.cpp",
     "#include \"orders_page.h\"\n#include \"core/b/b.h\"\n#include <vector>\n"},
    {"app/features/orders/data/order_repository.cpp", "#include <vector>\n"},
    {"app/features/cart/presentation/cart_page.cpp", "#include \"core/b/b.h\"\n"},
};

// One entry per manifest line: a keyword, then its fields. Since blanks become tabs when the file
// is written, no path or name here may hold a blank. A module has to be declared before a line
// names it, so the additions of a case, which come after these lines, can refer to any module
// here. Only the .cpp files are listed; a header such as b.h is given to its module by its folder,
// which works as long as one module has that folder.
const std::vector<std::string> baseManifest = {
    "root app",
    "base .",
    "include app",
    "module core_a app/core/a",
    "file core_a app/core/a/a.cpp",
    "module core_b app/core/b",
    "file core_b app/core/b/b.cpp",
    "private core_b core_a",
    "module features_orders app/features/orders",
    "file features_orders app/features/orders/presentation/orders_page.cpp",
    "file features_orders app/features/orders/data/order_repository.cpp",
    "private features_orders core_b",
    "module features_cart app/features/cart",
    "file features_cart app/features/cart/presentation/cart_page.cpp",
    "private features_cart core_b",
};

// What a case adds to the base tree. The members have defaults, so a row names only the ones it
// needs; designated initializers must keep this order: files, manifest, rules.
struct Tree
{
    // Path from the root of the tree to the file's content. A path that the base tree has too
    // replaces that file as a whole, so the row must repeat the base lines it still needs.
    std::map<std::string, std::string> files = {};
    // Appended to the base manifest. A case can add modules, files and dependencies but cannot
    // take one away.
    std::vector<std::string> manifest = {};
    // The full text of the rules file, written as it stands: lines end with \n and blanks stay
    // blanks, unlike in the manifest.
    std::string rules = {};
};

// Returns void because ASSERT_TRUE can only be used in such a function. If the file cannot be
// opened, the test is marked as failed and this function returns, but its caller goes on.
void writeFile(const QString &path, const std::string &content)
{
    // QFile does not create folders, and the trees hold paths several levels deep.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file is opened without text translation, so the bytes on disk are those of the string.
    // It is closed when the function returns, before anything reads it.
    file.write(content.data(), qint64(content.size()));
}

// Writes the base tree with the case's additions; manifest fields are written with blanks
// here and tab-separated in the file.
void writeTree(const QTemporaryDir &dir, const Tree &tree)
{
    // A copy, so that the changes of one case do not reach the next.
    std::map<std::string, std::string> files = baseFiles;
    // Assigning through the index adds a new path and replaces an existing one; insert() would
    // keep the base content and silently drop the case's version.
    for (const auto &[path, content] : tree.files)
        files[path] = content;
    for (const auto &[path, content] : files)
        writeFile(dir.filePath(QString::fromStdString(path)), content);
    std::string manifest;
    // The base lines come first, so the modules they declare are known when the lines of the case
    // name them.
    for (const auto &lines : {baseManifest, tree.manifest}) {
        // The line is a copy because the replacement below edits it; the shared base manifest has
        // to stay as it is.
        for (std::string line : lines) {
            // "private core_b core_a" is written as three fields with tabs between them.
            std::replace(line.begin(), line.end(), ' ', '\t');
            manifest += line + '\n';
        }
    }
    writeFile(dir.filePath("manifest.txt"), manifest);
    // Written even when the case has no rules, so check can always read the file.
    writeFile(dir.filePath("rules.txt"), tree.rules);
}

// Runs the checker in this process on a fresh tree and returns its faults in the order it reports
// them.
std::vector<std::string> check(const Tree &tree)
{
    // The folder is deleted when this object goes out of scope, so it has to live until check()
    // below has read the source files. Its name differs from run to run, which is no trouble
    // because the faults name paths relative to the root of the tree.
    QTemporaryDir dir;
    writeTree(dir, tree);
    ModuleManifest manifest = ModuleManifest::read(dir.filePath("manifest.txt").toStdString());
    // The rules are read into a manifest that already has its modules. A rule that names an
    // unknown module does not fail here but becomes a fault of its own, as the row with core_z
    // expects.
    manifest.readRules(dir.filePath("rules.txt").toStdString());
    return EdgeChecker(std::move(manifest)).check();
}

// One row of the table: a name for the failure message, the additions and the faults they must
// lead to.
struct Case
{
    const char *name;
    Tree tree;
    // The complete list in order, so a missing, extra or moved fault fails the case. An include
    // gives one fault with its file and line, and several reasons are joined by "; ". A fault of a
    // dependency names the module's CMakeLists.txt and no line. In a ring, each include gets its
    // own fault, told from its own feature: cart -> orders -> stock -> cart for the include in
    // cart, orders -> stock -> cart -> orders for the one in orders.
    std::vector<std::string> faults;
};

// Rows without faults mark where a rule stops, often next to a row that breaks it. An example is
// the include of core/a/a.h in orders_page.cpp. The base tree has orders depend on core_b, and
// core_b on core_a privately, so core_a is out of reach and the include is a fault. With "public
// core_b core_a" added, the same include is allowed, because public dependencies are passed on.
// That row also changes b.h to include a.h, since a public dependency that no header needs is a
// fault itself.
const Case cases[] = {
    {"clean tree", {}, {}},
    {"public dependencies reach further",
     {.files = {{"app/core/b/b.h", "#pragma once\n#include \"core/a/a.h\"\n"},
                {"app/features/orders/presentation/orders_page.cpp",
                 "#include \"orders_page.h\"\n#include \"core/a/a.h\"\n"}},
      .manifest = {"public core_b core_a"}},
     {}},
    {"private dependencies stop at their module",
     {.files = {{"app/features/orders/presentation/orders_page.cpp",
                 "#include \"orders_page.h\"\n#include \"core/a/a.h\"\n"}}},
     {"app/features/orders/presentation/orders_page.cpp:2: includes app/core/a/a.h: "
      "features_orders does not depend on core_a"}},
    {"a header exposes a private dependency",
     {.files = {{"app/core/b/b.h", "#pragma once\n#include \"core/a/a.h\"\n"}}},
     {"app/core/b/b.h:2: includes app/core/a/a.h: a header of core_b exposes core_a, which "
      "is not among its PUBLIC dependencies"}},
    {"a public dependency no header needs",
     {.manifest = {"public features_orders core_b"}},
     {"app/features/orders/CMakeLists.txt: features_orders depends on core_b PUBLIC, but none "
      "of its headers includes it"}},
    {"core includes a feature's page it declares",
     {.files = {{"app/core/a/a.cpp",
                 "#include \"a.h\"\n#include \"features/orders/presentation/orders_page.h\"\n"}},
      .manifest = {"private core_a features_orders"}},
     {"app/core/a/a.cpp:2: includes app/features/orders/presentation/orders_page.h: core never "
      "includes features"}},
    {"core includes a feature's page it does not declare",
     {.files = {{"app/core/a/a.cpp",
                 "#include \"a.h\"\n#include \"features/orders/presentation/orders_page.h\"\n"}}},
     {"app/core/a/a.cpp:2: includes app/features/orders/presentation/orders_page.h: core never "
      "includes features; core_a does not depend on features_orders"}},
    {"a feature includes another feature's files outside its api",
     {.files = {{"app/features/cart/presentation/cart_page.cpp",
                 "#include \"core/b/b.h\"\n#include "
                 "\"features/orders/presentation/orders_page.h\"\n#include "
                 "\"features/orders/data/order_repository.h\"\n"},
                {"app/features/orders/data/order_repository.h", "#pragma once\n"}},
      .manifest = {"private features_cart features_orders"}},
     {"app/features/cart/presentation/cart_page.cpp:2: includes "
      "app/features/orders/presentation/orders_page.h: a feature includes only the api/ of "
      "another feature",
      "app/features/cart/presentation/cart_page.cpp:3: includes "
      "app/features/orders/data/order_repository.h: a feature includes only the api/ of "
      "another feature"}},
    {"a feature includes another feature's api",
     {.files = {{"app/features/cart/presentation/cart_page.cpp",
                 "#include \"core/b/b.h\"\n#include \"features/orders/api/order_card.h\"\n"},
                {"app/features/orders/api/order_card.h", "#pragma once\n"}},
      .manifest = {"private features_cart features_orders"}},
     {}},
    {"two features include each other",
     {.files = {{"app/features/cart/presentation/cart_page.cpp",
                 "#include \"core/b/b.h\"\n#include \"features/orders/api/order_card.h\"\n"},
                {"app/features/orders/api/order_card.h", "#pragma once\n"},
                {"app/features/orders/data/order_repository.cpp",
                 "#include \"features/cart/api/cart_line.h\"\n"},
                {"app/features/cart/api/cart_line.h", "#pragma once\n"}},
      .manifest = {"private features_cart features_orders",
                   "private features_orders features_cart"}},
     {"app/features/cart/presentation/cart_page.cpp:2: includes "
      "app/features/orders/api/order_card.h: features never include each other: "
      "cart -> orders -> cart",
      "app/features/orders/data/order_repository.cpp:1: includes "
      "app/features/cart/api/cart_line.h: features never include each other: "
      "orders -> cart -> orders"}},
    {"three features include each other in a ring",
     {.files = {{"app/features/cart/presentation/cart_page.cpp",
                 "#include \"core/b/b.h\"\n#include \"features/orders/api/order_card.h\"\n"},
                {"app/features/orders/api/order_card.h", "#pragma once\n"},
                {"app/features/orders/data/order_repository.cpp",
                 "#include \"features/stock/api/stock_level.h\"\n"},
                {"app/features/stock/api/stock_level.h", "#pragma once\n"},
                {"app/features/stock/stock.cpp", "#include \"features/cart/api/cart_line.h\"\n"},
                {"app/features/cart/api/cart_line.h", "#pragma once\n"}},
      .manifest = {"module features_stock app/features/stock",
                   "file features_stock app/features/stock/stock.cpp",
                   "private features_cart features_orders",
                   "private features_orders features_stock",
                   "private features_stock features_cart"}},
     {"app/features/cart/presentation/cart_page.cpp:2: includes "
      "app/features/orders/api/order_card.h: features never include each other: "
      "cart -> orders -> stock -> cart",
      "app/features/orders/data/order_repository.cpp:1: includes "
      "app/features/stock/api/stock_level.h: features never include each other: "
      "orders -> stock -> cart -> orders",
      "app/features/stock/stock.cpp:1: includes app/features/cart/api/cart_line.h: features "
      "never include each other: stock -> cart -> orders -> stock"}},
    {"data includes its own presentation",
     {.files = {{"app/features/orders/data/order_repository.cpp",
                 "#include \"../presentation/orders_page.h\"\n"}}},
     {"app/features/orders/data/order_repository.cpp:1: includes "
      "app/features/orders/presentation/orders_page.h: a feature's data never includes "
      "presentation"}},
    {"an unlisted domain header includes presentation",
     {.files = {{"app/features/orders/domain/order.h",
                 "#pragma once\n  #  include \"features/orders/presentation/orders_page.h\"\n"}}},
     {"app/features/orders/domain/order.h:2: includes "
      "app/features/orders/presentation/orders_page.h: a feature's domain never includes "
      "presentation"}},
    {"a kit module uses a module outside the kit",
     {.rules = "kit core_b\n"},
     {"app/core/b/b.cpp:2: includes app/core/a/a.h: kit module core_b uses core_a, which is "
      "neither kit nor allowed to it"}},
    {"the kit may use what the rules allow",
     {.rules = "# the kit\nkit core_b\nkit-uses core_a  # building blocks\n"},
     {}},
    {"a known exception to the kit rule", {.rules = "kit core_b\nallow core_b core_a\n"}, {}},
    {"rules name a module that does not exist",
     {.rules = "kit core_z\n"},
     {"the rules name core_z, which is no module"}},
    {"a header in a folder of two modules belongs to neither",
     {.files = {{"app/core/b/c.cpp", ""}, {"app/core/b/shared.h", "#pragma once\n"}},
      .manifest = {"module core_c app/core/b", "file core_c app/core/b/c.cpp"}},
     {"app/core/b/shared.h: belongs to no module (list it in the SOURCES or HEADERS of the "
      "module it belongs to)"}},
    {"a header listed by one of the modules of its folder",
     {.files = {{"app/core/b/c.cpp", ""}, {"app/core/b/shared.h", "#pragma once\n"}},
      .manifest = {"module core_c app/core/b", "file core_c app/core/b/c.cpp",
                   "file core_c app/core/b/shared.h"}},
     {}},
    {"data and domain include no Qt Gui or Widgets header, presentation may",
     {.files = {{"qt/QtWidgets/QWidget", ""},
                {"qt/QtGui/QColor", ""},
                {"app/features/orders/data/order_repository.cpp",
                 "#include \"core/b/b.h\"\n#include <QWidget>\n#include <QtGui/QColor>\n"
                 "#include <QString>\n"},
                {"app/features/orders/presentation/orders_page.cpp",
                 "#include \"orders_page.h\"\n#include <QWidget>\n"}},
      .manifest = {"widget-include qt/QtWidgets", "widget-include qt/QtGui"}},
     {"app/features/orders/data/order_repository.cpp:2: includes <QWidget>: data and domain "
      "use no widgets",
      "app/features/orders/data/order_repository.cpp:3: includes <QtGui/QColor>: data and "
      "domain use no widgets"}},
    {"a feature's domain includes the kit",
     {.files = {{"app/features/orders/domain/order_rules.cpp", "#include \"core/b/b.h\"\n"}},
      .rules = "kit core_b\nkit-uses core_a\n"},
     {"app/features/orders/domain/order_rules.cpp:1: includes app/core/b/b.h: data and domain "
      "use no widgets, and core_b is the kit"}},
    {"a known exception to the rule that data uses no kit",
     {.files = {{"app/features/orders/domain/order_rules.cpp", "#include \"core/b/b.h\"\n"}},
      .rules = "kit core_b\nkit-uses core_a\nallow-data features_orders core_b\n"},
     {}},
    {"a data module includes widgets and depends on a module that is not data",
     {.files = {{"qt/QtWidgets/QLabel", ""},
                {"app/core/b/b.cpp", "#include \"b.h\"\n#include \"core/a/a.h\"\n"
                                     "#include <QLabel>\n"}},
      .manifest = {"widget-include qt/QtWidgets", "data core_b"}},
     {"app/core/b/CMakeLists.txt: core_b is a data module and depends on core_a, which is not "
      "one",
      "app/core/b/b.cpp:3: includes <QLabel>: data and domain use no widgets"}},
    {"a data module on data modules", {.manifest = {"data core_a", "data core_b"}}, {}},
    {"a preview module puts pages of several features together",
     {.files = {{"app/features/orders/preview/orders_preview.cpp",
                 "#include \"orders_preview.h\"\n#include \"features/orders/presentation/"
                 "orders_page.h\"\n#include \"features/cart/presentation/cart_page.h\"\n"},
                {"app/features/orders/preview/orders_preview.h", "#pragma once\n"},
                {"app/features/cart/presentation/cart_page.h", "#pragma once\n"}},
      .manifest = {"module features_orders_preview app/features/orders",
                   "preview features_orders_preview",
                   "file features_orders_preview app/features/orders/preview/orders_preview.cpp",
                   "private features_orders_preview features_orders",
                   "private features_orders_preview features_cart"}},
     {}},
    {"a preview module includes only what it depends on",
     {.files = {{"app/features/orders/preview/orders_preview.cpp",
                 "#include \"features/cart/presentation/cart_page.h\"\n"},
                {"app/features/cart/presentation/cart_page.h", "#pragma once\n"}},
      .manifest = {"module features_orders_preview app/features/orders",
                   "preview features_orders_preview",
                   "file features_orders_preview app/features/orders/preview/orders_preview.cpp",
                   "private features_orders_preview features_orders"}},
     {"app/features/orders/preview/orders_preview.cpp:1: includes "
      "app/features/cart/presentation/cart_page.h: features_orders_preview does not depend on "
      "features_cart"}},
    {"no module of the app depends on a preview module",
     {.files = {{"app/features/orders/preview/orders_preview.cpp", ""}},
      .manifest = {"module features_orders_preview app/features/orders",
                   "preview features_orders_preview",
                   "file features_orders_preview app/features/orders/preview/orders_preview.cpp",
                   "private features_cart features_orders_preview"}},
     {"app/features/cart/CMakeLists.txt: features_cart depends on features_orders_preview, a "
      "preview module, which only the render tool links"}},
    {"a preview module leaves the other files of its folder to the feature's module",
     {.files = {{"app/features/orders/presentation/orders_texts.h", "#pragma once\n"},
                {"app/features/orders/preview/orders_preview.cpp", ""}},
      .manifest = {"module features_orders_preview app/features/orders",
                   "preview features_orders_preview",
                   "file features_orders_preview app/features/orders/preview/orders_preview.cpp"}},
     {}},
    {"a module reaches, through another, a module the rules keep from it",
     {.rules = "never features_orders core_a\nnever core_a core_b\n"},
     {"app/features/orders/CMakeLists.txt: features_orders reaches core_a (features_orders -> "
      "core_b -> core_a), which the rules forbid"}},
    {"a generated header counts before it is generated",
     {.files = {{"app/features/cart/presentation/cart_page.cpp",
                 "#include \"core/b/b.h\"\n#include \"gen/texts.h\"\n"}},
      .manifest = {"include build", "file core_a build/gen/texts.h"}},
     {"app/features/cart/presentation/cart_page.cpp:2: includes build/gen/texts.h: "
      "features_cart does not depend on core_a"}},
    {"route paths are written in route declarations only",
     {.files = {{"app/features/orders/api/orders_routes.h",
                 "#pragma once\n// \"/OrdersPage\" and its detail\n"
                 "inline constexpr Route<> kOrdersRoute{\"/OrdersPage\"};\n"},
                {"app/features/orders/presentation/orders_page.cpp",
                 "#include \"orders_page.h\"\n#include \"core/b/b.h\"\n"
                 "// Opens \"/OrderDetailPage\" for a row.\n"
                 "/* \"/OrderDetailPage\" too */ const char *api = \"/v2/orders\";\n"
                 "const char *quote = \"\\\"/Quoted\";\nchar slash = '/';\n"
                 "void open() { push(QStringLiteral(\"/OrderDetailPage\")); }\n"
                 "void tab() { go(\"/NavBottom?initialTab=2\"); go(\"/\"); }\n"}}},
     {"app/features/orders/presentation/orders_page.cpp:7: the route path "
      "\"/OrderDetailPage\" is written outside a route declaration (declare the Route once "
      "in a *_routes.h file and use it)",
      "app/features/orders/presentation/orders_page.cpp:8: the route path "
      "\"/NavBottom?initialTab=2\" is written outside a route declaration (declare the Route "
      "once in a *_routes.h file and use it)"}},
};

TEST(ModuleCheckTest, FaultsOfEachRule)
{
    for (const Case &c : cases) {
        // Adds the row's name to a failure, which would otherwise show only two lists of faults.
        SCOPED_TRACE(c.name);
        // EXPECT rather than ASSERT, so one failing row does not hide the results of the rows
        // after it.
        EXPECT_EQ(check(c.tree), c.faults);
    }
}

// Reading stops with an exception at the first line it cannot accept, here the second: it names
// core_a, and no module line came before it.
TEST(ModuleCheckTest, MalformedManifestNamesItsLine)
{
    QTemporaryDir dir;
    // Writes the tabs itself, as this manifest does not pass through writeTree.
    writeFile(dir.filePath("manifest.txt"), "root\tapp\nprivate\tcore_a\tcore_b\n");
    try {
        // The returned manifest is not needed. If the call does not throw, FAIL below ends the
        // test.
        ModuleManifest::read(dir.filePath("manifest.txt").toStdString());
        FAIL() << "read a manifest with an undeclared module";
    } catch (const std::runtime_error &error) {
        // Looks for a part of the message only, so whatever stands before the file name, such as
        // the temporary folder, does not matter.
        EXPECT_NE(std::string(error.what()).find("manifest.txt:2: module core_a is not declared"),
                  std::string::npos)
            << error.what();
    }
}

// The program fails on bad includes and prints a line naming both files for each.
TEST(ModuleCheckTest, ProgramFailsOnBadIncludes)
{
    // Stays in scope to the end of the test, because the program reads the tree from disk in a
    // process of its own.
    QTemporaryDir dir;
    // Both dependencies are declared in the manifest. Without that, each fault would also say that
    // the module does not depend on the other, and the expected lines, which end right after the
    // first reason, would not be found.
    writeTree(
        dir,
        {.files = {{"app/core/a/a.cpp", "#include \"a.h\"\n#include "
                                        "\"features/orders/presentation/orders_page.h\"\n"},
                   {"app/features/cart/presentation/cart_page.cpp",
                    "#include \"features/orders/presentation/orders_page.h\"\n"}},
         .manifest = {"private core_a features_orders", "private features_cart features_orders"}});
    // Runs the program to its end and returns its exit code with what it wrote to standard output.
    const auto run = [&](const QStringList &arguments) {
        QProcess program;
        program.start(QStringLiteral(VORNA_MODULE_CHECK), arguments);
        // The exit code is meaningful only after the process has finished. Waiting up to 30
        // seconds keeps a hanging program from blocking the test run for good.
        EXPECT_TRUE(program.waitForFinished(30000));
        return std::pair{program.exitCode(), QString::fromUtf8(program.readAllStandardOutput())};
    };
    const auto [status, output] = run({dir.filePath("manifest.txt"), dir.filePath("rules.txt")});
    // Exit code 1 stands for faults found, which is different from the 2 expected below when the
    // manifest cannot be read.
    EXPECT_EQ(status, 1);
    // The trailing line break is part of the search, so the line must end after this reason. Other
    // output around it is allowed; on a failure the whole output is printed.
    EXPECT_TRUE(output.contains("app/core/a/a.cpp:2: includes "
                                "app/features/orders/presentation/orders_page.h: core never "
                                "includes features\n"))
        << output.toStdString();
    // The second fault shows that the program goes on after the first one instead of stopping
    // there.
    EXPECT_TRUE(output.contains("app/features/cart/presentation/cart_page.cpp:1: includes "
                                "app/features/orders/presentation/orders_page.h: a feature "
                                "includes only the api/ of another feature\n"))
        << output.toStdString();

    // A manifest that does not exist is a failure of the run and not a fault of the tree, so a
    // caller can tell the two apart by the code.
    EXPECT_EQ(run({dir.filePath("missing.txt")}).first, 2);
}

}  // namespace
