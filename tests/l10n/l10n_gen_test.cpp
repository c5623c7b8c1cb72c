// The generator refuses a faulty catalogue with a message that names the file, the key and
// the fault, and writes nothing; it warns where a written text strays from the glossary.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct Generated
{
    int exitCode = -1;
    QString errors;
};

class L10nGenTest : public testing::Test
{
protected:
    // Writes texts_en.json and texts_ne.json (and codes.json and glossary.json when given)
    // and runs the generator on them.
    Generated generate(const QByteArray &englishTexts, const QByteArray &nepaliTexts,
                       const QByteArray &codes = {}, const QByteArray &glossary = {})
    {
        write("texts_en.json", document("en", englishTexts));
        write("texts_ne.json", document("ne", nepaliTexts));
        QStringList arguments = {QStringLiteral("--locale"),  "en=" + path("texts_en.json"),
                                 QStringLiteral("--locale"),  "ne=" + path("texts_ne.json"),
                                 QStringLiteral("--out-dir"), path("out")};
        if (!codes.isEmpty()) {
            write("codes.json", codes);
            arguments << QStringLiteral("--codes") << path("codes.json")
                      << QStringLiteral("--codes-out") << path("out/rows.inc");
        }
        if (!glossary.isEmpty()) {
            write("glossary.json", glossary);
            arguments << QStringLiteral("--glossary") << path("glossary.json");
        }
        return run(arguments);
    }

    static Generated run(const QStringList &arguments)
    {
        QProcess generator;
        generator.start(QStringLiteral(VORNA_L10N_GEN), arguments);
        EXPECT_TRUE(generator.waitForFinished(30000));
        return {generator.exitCode(), QString::fromUtf8(generator.readAllStandardError())};
    }

    static QByteArray document(const char *locale, const QByteArray &texts)
    {
        if (texts.startsWith("DOCUMENT "))
            return texts.mid(9);
        return QByteArray(R"({"locale": ")") + locale + R"(", "written": [], "texts": )" + texts +
               "}";
    }

    QString path(const QString &name) const { return m_dir.filePath(name); }

    void write(const QString &name, const QByteArray &content)
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    QTemporaryDir m_dir;
};

TEST_F(L10nGenTest, RefusesAFaultyCatalogueWithAClearMessage)
{
    struct Case
    {
        const char *english;
        const char *nepali;
        const char *message;
        const char *codes = "";
        const char *glossary = "";
    };
    const Case cases[] = {
        {R"({"a": "A", "b": "B"})", R"({"a": "अ"})",
         R"(texts_ne.json: error: key "b" has no text)"},
        {R"({"a": "A"})", R"({"a": "अ", "b": "ब"})",
         R"(texts_en.json: error: key "b" has no text)"},
        {R"({"a": ""})", R"({"a": "अ"})", R"(key "a": the text is empty)"},
        {R"({"a": null})", R"({"a": "अ"})", R"(key "a": the text must be a string)"},
        {R"({"a": "{1} left"})", R"({"a": "{1:int} बाँकी"})",
         R"(the languages disagree on the arguments of key "a": en takes (text), ne takes (int))"},
        {R"({"a": "{1} and {2}"})", R"({"a": "{1} र"})", "en takes (text, text), ne takes (text)"},
        {R"({"a": "{1} {1:int}"})", R"({"a": "{1}"})", "{1} is used both as text and as int"},
        {R"({"a": "{2} only"})", R"({"a": "{2}"})", "{1} is missing"},
        {R"({"a": "{1 left"})", R"({"a": "{1}"})", "unclosed '{'"},
        {R"({"a": "{1:int|{2}|x}"})", R"({"a": "{1:int}"})", "unclosed '{'"},
        {R"({"a": "{name}"})", R"({"a": "{1}"})", "malformed placeholder {name}"},
        {R"({"a": "{0}"})", R"({"a": "{1}"})", "malformed placeholder {0}"},
        {R"({"a": "{1:float}"})", R"({"a": "{1}"})", R"(unknown argument type "float")"},
        {R"({"a": "{1|one|other}"})", R"({"a": "{1}"})", "plural forms need an integer argument"},
        {R"({"a": "{1:int|one}"})", R"({"a": "{1:int}"})", "a plural has exactly two forms"},
        {R"({"a": "{1:int|a|b|c}"})", R"({"a": "{1:int}"})", "a plural has exactly two forms"},
        {R"({"a": "a } b"})", R"({"a": "अ"})", "stray '}'"},
        {R"({"a": "A"})", R"({"a": "a | b"})", "stray '|'"},
        {R"({"a": ["x"]})", R"({"a": "y"})", R"(key "a" is a single text here but not in)"},
        {R"({"a": ["x", "y"]})", R"({"a": ["x"]})", R"(key "a" lists 1 texts)"},
        {R"({"a": ["{1}"]})", R"({"a": ["x"]})", "the entries of a list take no arguments"},
        {R"({"delete": "D"})", R"({"delete": "D"})", R"(key "delete" cannot name a function)"},
        {R"({"Logout": "L"})", R"({"Logout": "L"})", R"(key "Logout" cannot name a function)"},
        {R"({"a": "A", "a": "B"})", R"({"a": "अ"})",
         R"(texts_en.json: error: key "a" appears twice)"},
        {R"({"a": "A")", R"({"a": "अ"})", "texts_en.json: error: not valid JSON"},
        {R"(DOCUMENT {"locale": "ne", "texts": {"a": "A"}})", R"({"a": "अ"})",
         R"(texts_en.json: error: "locale" must be "en")"},
        {R"(DOCUMENT {"locale": "en", "written": ["b"], "texts": {"a": "A"}})", R"({"a": "अ"})",
         R"("written" names "b", which has no text)"},
        {R"({"a": "A"})", R"({"a": "अ"})", R"(code "x" names key "b", which has no text)",
         R"([["x", "b"]])"},
        {R"({"a": "A {1}"})", R"({"a": "अ {1}"})",
         R"(code "x" names key "a", which takes arguments)", R"([["x", "a"]])"},
        {R"({"a": "A"})", R"({"a": "अ"})", R"(code "x" appears twice)",
         R"([["x", "a"], ["x", "a"]])"},
        {R"({"a": "A"})", R"({"a": "अ"})", R"(code "x y" must be ASCII letters)",
         R"([["x y", "a"]])"},
        {R"({"a": "A"})", R"({"a": "अ"})", R"(the catalogue has no locale "hi")", "",
         R"({"locale": "hi", "terms": []})"},
        {R"({"a": "A"})", R"({"a": "अ"})", R"(expected an object with "locale" and a "terms")", "",
         R"({"locale": "ne"})"},
        {R"({"a": "A"})", R"({"a": "अ"})", "is not a term", "",
         R"({"locale": "ne", "terms": [{"term": "link", "word": "लिङ्क", "alternatives": []}]})"},
        {R"({"a": "A"})", R"({"a": "अ"})", R"(its word "लिंकहरू" begins with its alternative)", "",
         R"({"locale": "ne", "terms": [{"term": "link", "word": "लिंकहरू",
             "alternatives": ["लिंक"]}]})"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        const Generated result = generate(c.english, c.nepali, c.codes, c.glossary);
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_TRUE(result.errors.contains(QString::fromUtf8(c.message)))
            << result.errors.toStdString();
        EXPECT_TRUE(result.errors.contains(u"nothing generated")) << result.errors.toStdString();
        EXPECT_FALSE(QFileInfo::exists(path("out")));
    }
}

TEST_F(L10nGenTest, WritesTheClassesAndLeavesUnchangedFilesAlone)
{
    const QByteArray english = R"({"b": "Say \"hi\"??=\n", "a": "{1:int|one|# other} of {2}"})";
    const QByteArray nepali = R"({"b": "भन्नुहोस्", "a": "{2} को {1:int}"})";
    const QByteArray codes = R"([["zeta", "b"], ["alpha", "b"]])";
    ASSERT_EQ(generate(english, nepali, codes).exitCode, 0);

    QFile ne(path("out/app_localizations_ne.cpp"));
    ASSERT_TRUE(ne.open(QIODevice::ReadOnly));
    const QString source = QString::fromUtf8(ne.readAll());
    EXPECT_TRUE(
        source.contains(u"QString AppLocalizationsNe::a(qint64 arg1, const QString &arg2) const"));
    QFile en(path("out/app_localizations_en.cpp"));
    ASSERT_TRUE(en.open(QIODevice::ReadOnly));
    EXPECT_TRUE(en.readAll().contains(R"(u"Say \"hi\"?\?=\n")"));
    QFile rows(path("out/rows.inc"));
    ASSERT_TRUE(rows.open(QIODevice::ReadOnly));
    const QByteArray rowText = rows.readAll();
    EXPECT_LT(rowText.indexOf("alpha"), rowText.indexOf("zeta"));

    const QDateTime written = QFileInfo(path("out/l10n.h")).lastModified();
    {
        QFile header(path("out/l10n.h"));
        ASSERT_TRUE(header.open(QIODevice::ReadWrite));
        ASSERT_TRUE(header.setFileTime(written.addSecs(-100), QFileDevice::FileModificationTime));
    }
    ASSERT_EQ(generate(english, nepali, codes).exitCode, 0);
    EXPECT_EQ(QFileInfo(path("out/l10n.h")).lastModified(), written.addSecs(-100));
}

TEST_F(L10nGenTest, WarnsWhereAWrittenTextUsesAnAlternativeOfTheGlossary)
{
    const QByteArray glossary = R"({"locale": "ne", "terms": [
        {"term": "merchant", "word": "मर्चेन्ट", "alternatives": ["व्यापारी"]},
        {"term": "link", "word": "लिङ्क", "alternatives": ["लिंक"]},
        {"term": "device", "word": "डिभाइस", "alternatives": ["उपकरण"], "english": ["Device"]}]})";
    struct Case
    {
        const char *name;
        const char *english;
        const char *nepali;
        bool written;
        const char *warning;  // empty: none
    };
    const Case cases[] = {
        {"alternative", "Pay the merchant", "व्यापारीलाई तिर्नुहोस्", true,
         R"(key "a": "व्यापारी" is an alternative of "merchant"; the glossary's word is "मर्चेन्ट")"},
        {"after an argument", "{1} merchant", "{1}व्यापारी", true, "\"व्यापारी\""},
        {"the chosen word", "Pay the merchant", "मर्चेन्टलाई तिर्नुहोस्", true, ""},
        {"quoted text", "Pay the merchant", "व्यापारीलाई तिर्नुहोस्", false, ""},
        {"inside a longer word", "Unlink", "अनलिंक गर्नुहोस्", true, ""},
        {"the English idea", "Log out this device", "यो उपकरण लगआउट गर्नुहोस्", true,
         "\"उपकरण\" is an alternative of \"device\""},
        {"another English idea", "Check the equipment", "उपकरण जाँच गर्नुहोस्", true, ""},
        {"the English idea with an ending", "Signed-in devices", "साइन इन भएका उपकरणहरू", true,
         "\"उपकरण\""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray english = QByteArray(R"({"a": ")") + c.english + R"("})";
        const QByteArray nepali = QByteArray(R"(DOCUMENT {"locale": "ne", "written": [)") +
                                  (c.written ? R"("a")" : "") + R"(], "texts": {"a": ")" +
                                  c.nepali + R"("}})";
        const Generated result = generate(english, nepali, {}, glossary);
        EXPECT_EQ(result.exitCode, 0) << result.errors.toStdString();
        EXPECT_TRUE(QFileInfo::exists(path("out/app_localizations_ne.cpp")));
        if (*c.warning) {
            EXPECT_TRUE(result.errors.contains(u"texts_ne.json: warning: "))
                << result.errors.toStdString();
            EXPECT_TRUE(result.errors.contains(QString::fromUtf8(c.warning)))
                << result.errors.toStdString();
        } else {
            EXPECT_EQ(result.errors, QString()) << result.errors.toStdString();
        }
    }
}

TEST_F(L10nGenTest, TheCatalogueKeepsToItsGlossary)
{
    const QString data = QStringLiteral(VORNA_L10N_DATA_DIR);
    const Generated result = run({QStringLiteral("--locale"), "en=" + data + "/texts_en.json",
                                  QStringLiteral("--locale"), "ne=" + data + "/texts_ne.json",
                                  QStringLiteral("--glossary"), data + "/glossary_ne.json"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.errors, QString()) << result.errors.toStdString();
}

}  // namespace
