/*
 * Checks that a holder restores its state from a JSON file store under its key and writes each new
 * state back. The fixture opens the process-wide store in a temporary folder, and holders pick it
 * up through a default argument, so the store has to be opened before a holder is made. Without a
 * store the state lives in memory only.
 */
#include "core/bloc/persisted_cubit.h"
#include "core/bloc/persisted_state_store.h"
#include "core/utils/json_file_store.h"

#include <nlohmann/json.hpp>

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using nlohmann::ordered_json;

struct Draft
{
    QString text;
    int count = 0;

    bool operator==(const Draft &) const = default;

    // There are two ways to refuse a document, returning nothing or throwing, and the holder keeps
    // its initial state after both. The text is required, while a missing count becomes 0.
    static std::optional<Draft> fromJson(const ordered_json &json)
    {
        if (!json.is_object())
            return std::nullopt;
        // A text of another type throws, as a careless reader would.
        return Draft{QString::fromStdString(json.at("text").get<std::string>()),
                     json.value("count", 0)};
    }
    // The ordered JSON type keeps the keys as written here, which lets a test compare the dumped
    // text exactly.
    ordered_json toJson() const { return {{"text", text.toStdString()}, {"count", count}}; }
};

class DraftCubit final : public vorna::PersistedCubit<Draft>
{
public:
    // The default argument is evaluated at each construction, so a holder uses whichever store is
    // open at that moment.
    explicit DraftCubit(vorna::JsonFileStore *store = vorna::PersistedStateStore::current())
        : PersistedCubit<Draft>(Draft{QStringLiteral("initial"), 0}, QStringLiteral("DraftCubit"),
                                store)
    {}
    // The count goes up with each edit, so repeating a text still makes a different state.
    void edit(const QString &text) { emit(Draft{text, state().count + 1}); }
};

class PersistedCubitTest : public testing::Test
{
protected:
    // Runs before the members are destroyed, so the store is closed while its folder still exists.
    void TearDown() override { vorna::PersistedStateStore::close(); }

    // Declared before the store, which needs its path to open.
    QTemporaryDir m_folder;
    vorna::JsonFileStore &m_store = vorna::PersistedStateStore::open(m_folder.path());
};

TEST_F(PersistedCubitTest, RestoresTheStoredStateOrKeepsTheInitialOne)
{
    const struct
    {
        const char *name;
        // A null pointer leaves the entry out, whereas the row named "null" stores a JSON null
        // that has to be refused.
        const char *stored;  // null: nothing stored
        Draft restored;
    } cases[] = {
        {"nothing stored", nullptr, {"initial", 0}},
        {"a good state", R"({"text": "hello", "count": 3})", {"hello", 3}},
        {"a partial state", R"({"text": "hello"})", {"hello", 0}},
        {"not an object", R"(["hello"])", {"initial", 0}},
        {"a reader that throws", R"({"text": 5})", {"initial", 0}},
        {"null", "null", {"initial", 0}},
    };
    for (const auto &testCase : cases) {
        // Removes what the previous row left under the same key.
        m_store.removeAll();
        if (testCase.stored)
            m_store.write(QStringLiteral("DraftCubit"), ordered_json::parse(testCase.stored));
        DraftCubit cubit;
        EXPECT_EQ(cubit.state(), testCase.restored) << testCase.name;
        EXPECT_EQ(cubit.storageKey(), QStringLiteral("DraftCubit"));
    }
}

TEST_F(PersistedCubitTest, EveryNewStateIsWrittenBackAndComesBackAfterARestart)
{
    {
        DraftCubit cubit;
        cubit.edit(QStringLiteral("one"));
        cubit.edit(QStringLiteral("two"));
        // Two edits raise the count from 0 to 2, and only the latest state is stored.
        EXPECT_EQ(m_store.value(QStringLiteral("DraftCubit"))->dump(),
                  R"({"text":"two","count":2})");
    }
    const QString folder = m_folder.path();
    vorna::PersistedStateStore::open(folder);  // flushes and reopens the file
    DraftCubit restarted;
    EXPECT_EQ(restarted.state(), (Draft{"two", 2}));
}

TEST_F(PersistedCubitTest, AClosedHolderNeitherPublishesNorWrites)
{
    DraftCubit cubit;
    cubit.close();
    cubit.edit(QStringLiteral("late"));
    EXPECT_EQ(cubit.state().text, QStringLiteral("initial"));
    // The entry exists although no edit got through, so the starting state is written as well.
    EXPECT_EQ(m_store.value(QStringLiteral("DraftCubit"))->at("text"), "initial");
}

TEST(PersistedCubitWithoutStoreTest, KeepsItsStateInMemoryOnly)
{
    vorna::PersistedStateStore::close();
    DraftCubit cubit;
    cubit.edit(QStringLiteral("memory"));
    EXPECT_EQ(cubit.state().text, QStringLiteral("memory"));
}

}  // namespace
