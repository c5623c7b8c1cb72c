/*
 * Checks how the server addresses are put together from the build flavour, the environment text
 * and the stored development override, and how that environment text is read. The flavour and the
 * environment are static state shared by the whole process, so a test sets both before it asks for
 * an address and the fixture clears them afterwards. The address functions read that state when
 * called, which lets one test run through many combinations in a loop.
 */
#include "flavors.h"

#include "core/config/dot_env.h"
#include "core/utils/get_set_storage.h"
#include "core/utils/json_file_store.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace {

using vorna::DotEnv;
using vorna::F;
using vorna::Flavor;
using vorna::GetSetStorage;

class FlavorsTest : public testing::Test
{
protected:
    // Without this the flavour and the environment would leak into the next test, and the one that
    // expects addresses to fail before loading would find values there.
    void TearDown() override
    {
        DotEnv::unload();
        F::currentFlavor.reset();
    }

    // The order of these members matters: the store is opened in the folder, so the folder must
    // exist first, and members are built in the order they are declared.
    QTemporaryDir m_folder;
    vorna::JsonFileStore &m_store = GetSetStorage::openStore(m_folder.path());
    GetSetStorage m_storage;
};

TEST_F(FlavorsTest, AddressesFollowTheFlavourTheEnvironmentAndTheDevelopmentOverride)
{
    // Each case gives the inputs and the three addresses they must lead to. A null mode or
    // customUrl is left unstored, which differs from storing a blank one. The v2 address ignores
    // API_VERSION; the other uses it, with v1 when the key is missing, and a blank value leaves an
    // empty segment, "app//". The MCP address drops the app part of the path.
    const struct
    {
        const char *name;
        std::optional<Flavor> flavor;
        const char *env;
        const char *mode;  // envConfigMode, null when not stored
        const char *customUrl;
        const char *baseUrlV2;
        const char *baseUrl;
        const char *mcpUrl;
    } cases[] = {
        {"production host without a trailing slash", Flavor::vornaProd,
         "VORNA_PROD_URL=https://api.vorna.np/app\nVORNA_DEV_URL=https://dev.vorna.np/app/",
         nullptr, nullptr, "https://api.vorna.np/app/v2/", "https://api.vorna.np/app/v1/",
         "https://api.vorna.np/mcp"},
        {"API_VERSION taken trimmed", Flavor::vornaProd,
         "VORNA_PROD_URL=https://api.vorna.np/app/\nAPI_VERSION=  v3  ", nullptr, nullptr,
         "https://api.vorna.np/app/v2/", "https://api.vorna.np/app/v3/",
         "https://api.vorna.np/mcp"},
        {"API_VERSION present but blank", Flavor::vornaProd,
         "VORNA_PROD_URL=https://api.vorna.np/app/\nAPI_VERSION=", nullptr, nullptr,
         "https://api.vorna.np/app/v2/", "https://api.vorna.np/app//", "https://api.vorna.np/mcp"},
        {"production ignores a custom host", Flavor::vornaProd,
         "VORNA_PROD_URL=https://api.vorna.np/app/", "custom", "10.0.0.5",
         "https://api.vorna.np/app/v2/", "https://api.vorna.np/app/v1/",
         "https://api.vorna.np/mcp"},
        {"development uses its own host", Flavor::vornaDev,
         "VORNA_PROD_URL=https://api.vorna.np/app/\nVORNA_DEV_URL=https://dev.vorna.np/app/",
         nullptr, nullptr, "https://dev.vorna.np/app/v2/", "https://dev.vorna.np/app/v1/",
         "https://dev.vorna.np/mcp"},
        {"no flavour counts as development", std::nullopt,
         "VORNA_PROD_URL=https://api.vorna.np/app/\nVORNA_DEV_URL=https://dev.vorna.np/app/",
         nullptr, nullptr, "https://dev.vorna.np/app/v2/", "https://dev.vorna.np/app/v1/",
         "https://dev.vorna.np/mcp"},
        {"development custom bare LAN address", Flavor::vornaDev,
         "VORNA_DEV_URL=https://dev.vorna.np/app/", "custom", "  192.168.1.20  ",
         "http://192.168.1.20:8443/app/v2/", "http://192.168.1.20:8443/app/v1/",
         "http://192.168.1.20:8443/mcp"},
        {"development custom address with a port", Flavor::vornaDev,
         "VORNA_DEV_URL=https://dev.vorna.np/app/", "custom", "192.168.1.20:9000",
         "http://192.168.1.20:9000/app/v2/", "http://192.168.1.20:9000/app/v1/",
         "http://192.168.1.20:9000/mcp"},
        {"development custom full URL ending in /app", Flavor::vornaDev,
         "VORNA_DEV_URL=https://dev.vorna.np/app/", "custom", "https://staging.vorna.np/app",
         "https://staging.vorna.np/app/v2/", "https://staging.vorna.np/app/v1/",
         "https://staging.vorna.np/mcp"},
        {"development custom URL without app", Flavor::vornaDev,
         "VORNA_DEV_URL=https://dev.vorna.np/app/", "custom", "https://staging.vorna.np",
         "https://staging.vorna.np/app/v2/", "https://staging.vorna.np/app/v1/",
         "https://staging.vorna.np/mcp"},
        {"development custom mode with a blank host", Flavor::vornaDev,
         "VORNA_DEV_URL=https://dev.vorna.np/app/", "custom", "   ", "https://dev.vorna.np/app/v2/",
         "https://dev.vorna.np/app/v1/", "https://dev.vorna.np/mcp"},
        {"development default mode keeps a stored host unused", Flavor::vornaDev,
         "VORNA_DEV_URL=https://dev.vorna.np/app/", "default", "10.0.0.5",
         "https://dev.vorna.np/app/v2/", "https://dev.vorna.np/app/v1/",
         "https://dev.vorna.np/mcp"},
        {"the text null counts as missing", Flavor::vornaProd, "VORNA_PROD_URL=null", nullptr,
         nullptr, "", "", ""},
        {"spaces count as missing", Flavor::vornaProd, "VORNA_PROD_URL=    \nAPI_VERSION=v1",
         nullptr, nullptr, "", "", ""},
        {"no host at all", Flavor::vornaDev, "API_VERSION=v1", nullptr, nullptr, "", "", ""},
    };
    for (const auto &testCase : cases) {
        // Clears the mode and host of the case before, since a case with null for them stores
        // nothing and would inherit the old ones.
        m_store.removeAll();
        // Loading has to replace the earlier values and not add to them: the last case expects
        // empty addresses, although cases before it set VORNA_DEV_URL.
        DotEnv::loadFromText(testCase.env);
        F::currentFlavor = testCase.flavor;
        if (testCase.mode)
            m_storage.setEnvConfigMode(QString::fromLatin1(testCase.mode));
        if (testCase.customUrl)
            m_storage.setEnvConfigCustomUrl(QString::fromLatin1(testCase.customUrl));
        // With no host the result is an empty text and not a bare "/v2/", so a caller can tell
        // that no address is configured.
        EXPECT_EQ(F::baseUrlV2(), QString::fromLatin1(testCase.baseUrlV2)) << testCase.name;
        EXPECT_EQ(F::baseUrl(), QString::fromLatin1(testCase.baseUrl)) << testCase.name;
        EXPECT_EQ(F::mcpUrl(), QString::fromLatin1(testCase.mcpUrl)) << testCase.name;
    }
}

TEST_F(FlavorsTest, EnvironmentValuesAreTrimmedAndTheTextNullIsEmpty)
{
    // API_VERSION is left out on purpose, so the last check sees the default v1. The word null as
    // a value reads as empty, not as a host of that name.
    DotEnv::loadFromText("VORNA_PROD_URL=  https://api.vorna.np/app/  \nVORNA_DEV_URL=null\n");
    EXPECT_EQ(F::prodUrlEnv(), QStringLiteral("https://api.vorna.np/app/"));
    EXPECT_EQ(F::devUrlEnv(), QString());
    EXPECT_EQ(F::apiVersion(), QStringLiteral("v1"));
}

TEST_F(FlavorsTest, McpAddressOfAHost)
{
    // A closing slash and a closing /app are both taken off before /mcp is added, so the first
    // four hosts lead to the same address. An empty host stays empty and does not become "/mcp".
    const struct
    {
        const char *host;
        const char *mcp;
    } cases[] = {
        {"https://api.vorna.np/app/", "https://api.vorna.np/mcp"},
        {"https://api.vorna.np/app", "https://api.vorna.np/mcp"},
        {"https://api.vorna.np/", "https://api.vorna.np/mcp"},
        {"https://api.vorna.np", "https://api.vorna.np/mcp"},
        {"", ""},
        // No origin to borrow on the desktop: a relative host stays relative.
        {"/app/", "/mcp"},
    };
    for (const auto &testCase : cases)
        EXPECT_EQ(F::mcpUrlFor(QString::fromLatin1(testCase.host)),
                  QString::fromLatin1(testCase.mcp))
            << testCase.host;
}

TEST_F(FlavorsTest, FixedAddressesAndNames)
{
    // Only the two ends are compared: the scheme, and the port with the path. The host between
    // them is left open.
    EXPECT_TRUE(F::localDevUrl().startsWith(QStringLiteral("http://")));
    EXPECT_TRUE(F::localDevUrl().endsWith(QStringLiteral(":8443/app/")));
    EXPECT_EQ(F::applePublicRedirectHost(), QString());
    // The text includes the type name, so code that compares or stores it must expect
    // "Flavor.vornaProd" and not "vornaProd".
    EXPECT_EQ(vorna::toString(Flavor::vornaProd), QStringLiteral("Flavor.vornaProd"));
    EXPECT_EQ(vorna::toString(Flavor::vornaDev), QStringLiteral("Flavor.vornaDev"));
}

TEST_F(FlavorsTest, AddressesFailBeforeTheEnvironmentFileIsLoaded)
{
    // The flavour is set so that the unloaded environment is the one thing missing. Asking too
    // early must throw, because an empty address would look like a host that is not configured.
    F::currentFlavor = Flavor::vornaProd;
    EXPECT_THROW(F::baseUrlV2(), vorna::DotEnvNotInitializedError);
    EXPECT_THROW(F::apiVersion(), vorna::DotEnvNotInitializedError);
    EXPECT_THROW(F::prodUrlEnv(), vorna::DotEnvNotInitializedError);
}

TEST(DotEnvTest, LoadsKeyValueLinesAndFailsOnAMissingOrEmptyFile)
{
    // This test runs without the fixture, so nothing unloads the environment for it and it has to
    // do so itself at the end.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral(".env"));
    // The folder is new and has no .env yet. The failed load must also leave the environment
    // uninitialized, so that later reads still throw.
    EXPECT_THROW(DotEnv::load(path), vorna::DotEnvLoadError);
    EXPECT_FALSE(DotEnv::isInitialized());
    // A file with nothing but blanks and line breaks counts as empty and fails like a missing one.
    for (const QByteArray &empty : {QByteArray(), QByteArray(" \n\n  \n")}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(empty);
        file.close();
        EXPECT_THROW(DotEnv::load(path), vorna::DotEnvLoadError);
        EXPECT_FALSE(DotEnv::isInitialized());
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Mixes the awkward lines. The comment, the line without an equals sign and the one without a
    // key are skipped. Windows line ends and the spaces around "=" are dropped, and so are the
    // quotes around a value. A line is split at its first "=", so "?x=1" stays in the address.
    file.write("# hosts\r\nVORNA_PROD_URL = https://a.np/app/?x=1\r\n"
               "QUOTED=\"spaced value\"\nSINGLE='x'\nno equals sign\n=orphan\nEMPTY=\n");
    file.close();
    DotEnv::load(path);
    const auto &env = DotEnv::env();
    EXPECT_EQ(env.value(QStringLiteral("VORNA_PROD_URL")), QStringLiteral("https://a.np/app/?x=1"));
    EXPECT_EQ(env.value(QStringLiteral("QUOTED")), QStringLiteral("spaced value"));
    EXPECT_EQ(env.value(QStringLiteral("SINGLE")), QStringLiteral("x"));
    // EMPTY is kept with a blank value, which is how a key that is present but blank differs from
    // a missing one. It makes four entries together with the URL, QUOTED and SINGLE.
    EXPECT_TRUE(env.contains(QStringLiteral("EMPTY")));
    EXPECT_EQ(env.size(), 4);
    DotEnv::unload();
}

}  // namespace
