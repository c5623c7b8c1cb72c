// The compiled catalogue against its sources: the key lists (the catalogue's and the texts of
// feature screens) and the texts of the data files, for every key, in both languages.
#include "l10n/l10n.h"
#include "l10n/locale_number.h"
#include "l10n_test_support.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

// The arguments given to every key: text {n} is "<n>"; integers are all 1 (the "one"
// form of a plural) or 1000 n + 7.
struct KeyArgs
{
    bool ones = false;

    QString text(int n) const { return QStringLiteral("<%1>").arg(n); }
    qint64 integer(int n) const { return ones ? 1 : 1000 * n + 7; }
};

struct KeyCase
{
    const char *name;
    QString (*plain)(const QWidget *);
    QString (*withArgs)(const QWidget *, const KeyArgs &);
    QStringList (*list)(const QWidget *);
};

const KeyCase keyCases[] = {
#include "l10n_key_table.inc"
};

// What a catalogue text reads with the arguments filled in, worked out from its source.
QString filledIn(const QString &text, const KeyArgs &args, const QString &locale)
{
    static const QRegularExpression placeholder(
        QStringLiteral(R"(\{(\d+)(?::(int|count))?(?:\|([^|{}]*)\|([^|{}]*))?\})"));
    QString result;
    qsizetype done = 0;
    for (const QRegularExpressionMatch &match : placeholder.globalMatch(text)) {
        result += text.mid(done, match.capturedStart() - done);
        done = match.capturedEnd();
        const int n = match.captured(1).toInt();
        const QString type = match.captured(2);
        if (type.isEmpty())
            result += args.text(n);
        else if (type == u"count")
            result += vorna::groupedLocaleNumber(args.integer(n), locale);
        else if (!match.hasCaptured(3))
            result += QString::number(args.integer(n));
        else
            result += QString(match.captured(args.integer(n) == 1 ? 3 : 4))
                          .replace(u'#', QString::number(args.integer(n)));
    }
    return result + text.mid(done);
}

std::set<std::string> readKeyList(const char *path)
{
    std::ifstream in(path);
    EXPECT_TRUE(in) << path;
    std::set<std::string> keys;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty()) {
            EXPECT_TRUE(keys.insert(line).second) << "listed twice: " << line;
        }
    }
    return keys;
}

// The compiled keys are exactly the catalogue's own plus the listed texts of feature
// screens that the catalogue leaves without a key; the two lists share no key.
TEST(CatalogueTest, KeysAreExactlyThoseOfTheCatalogueAndTheFeatureTexts)
{
    const std::set<std::string> catalogue = readKeyList(VORNA_CATALOGUE_KEYS);
    const std::set<std::string> featureTexts = readKeyList(VORNA_FEATURE_TEXT_KEYS);
    EXPECT_EQ(catalogue.size(), 2482u);
    std::set<std::string> expected = catalogue;
    for (const std::string &key : featureTexts)
        EXPECT_TRUE(expected.insert(key).second) << "in both lists: " << key;

    std::set<std::string> compiled;
    for (const KeyCase &key : keyCases)
        EXPECT_TRUE(compiled.insert(key.name).second) << "twice: " << key.name;

    std::vector<std::string> missing, extra;
    std::set_difference(expected.begin(), expected.end(), compiled.begin(), compiled.end(),
                        std::back_inserter(missing));
    std::set_difference(compiled.begin(), compiled.end(), expected.begin(), expected.end(),
                        std::back_inserter(extra));
    for (const std::string &key : missing)
        ADD_FAILURE() << "listed but not compiled: " << key;
    for (const std::string &key : extra)
        ADD_FAILURE() << "compiled but not listed: " << key;
}

TEST(CatalogueTest, EveryKeyGivesItsCatalogueTextInBothLanguages)
{
    for (const char *locale : {"en", "ne"}) {
        SCOPED_TRACE(locale);
        vorna::test::LocalizedPage mounted(locale);
        const QWidget *context = mounted.page;
        const auto &texts = vorna::test::catalogueTexts(locale);
        for (const KeyCase &key : keyCases) {
            SCOPED_TRACE(key.name);
            const auto &source = texts.at(key.name);
            if (key.list) {
                QStringList expected;
                for (const auto &entry : source)
                    expected << QString::fromStdString(entry.get<std::string>());
                EXPECT_EQ(key.list(context), expected);
            } else if (key.plain) {
                EXPECT_EQ(key.plain(context), QString::fromStdString(source.get<std::string>()));
            } else {
                const QString text = QString::fromStdString(source.get<std::string>());
                for (const KeyArgs args : {KeyArgs{false}, KeyArgs{true}}) {
                    EXPECT_EQ(key.withArgs(context, args),
                              filledIn(text, args, QString::fromLatin1(locale)));
                }
            }
        }
    }
}

}  // namespace
