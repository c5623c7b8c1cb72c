// The current and saved address holders: loads, the default, persistence and migration.
#include "features/setting/presentation/address_cubit.h"
#include "features/setting/presentation/saved_addresses_cubit.h"

#include "core/network/json_read.h"
#include "core/utils/json_file_store.h"

#include "app_fixture.h"
#include "run_task.h"
#include "test_jwt.h"

#include <QTest>

namespace vorna::test {
namespace {

using nlohmann::ordered_json;

// Starts each test signed in. The cubits made by the helpers share m_stateStore, so a cubit made
// later in a test begins with what an earlier one persisted.
class AddressHoldersTest : public AppFixture
{
protected:
    AddressHoldersTest()
    {
        // The expiry is 3600 seconds after the fixture clock's time, not the system's, so the
        // token's validity does not depend on when the tests run.
        signIn(jwt({{"sub", "u1"}, {"exp", m_clock.now().toSecsSinceEpoch() + 3600}}),
               QStringLiteral("refresh"));
    }
    std::unique_ptr<SavedAddressesCubit> makeSaved()
    {
        return std::make_unique<SavedAddressesCubit>(SavedAddressesRepository(), &m_stateStore);
    }
    // Takes m_storage as well, because the legacy address keys are read from there.
    std::unique_ptr<AddressCubit> makeCurrent()
    {
        return std::make_unique<AddressCubit>(&m_storage, &m_stateStore);
    }
    void answerList(int status, const char *body)
    {
        m_server.on("GET", "/v2/addresses", ScriptedResponse::json(status, body));
    }
    // Runs one load to its end. isLoading must already be true when loadFromApi returns, otherwise
    // the wait could end at once on the old state. The request count must grow by exactly one, so
    // a load answered without the server fails here.
    void load(SavedAddressesCubit &cubit)
    {
        const int before = m_server.requestCount("GET", "/v2/addresses");
        cubit.loadFromApi();
        EXPECT_TRUE(cubit.state().isLoading);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !cubit.state().isLoading; }));
        EXPECT_EQ(m_server.requestCount("GET", "/v2/addresses"), before + 1);
    }
    // Sets the id alone, for tests where the other fields don't matter.
    static SavedAddressModel address(const char *id)
    {
        SavedAddressModel model;
        model.id = QString::fromLatin1(id);
        return model;
    }
    static std::vector<QString> ids(const SavedAddressesCubit &cubit)
    {
        std::vector<QString> result;
        for (const SavedAddressModel &model : cubit.state().addresses)
            result.push_back(model.id);
        return result;
    }
};

TEST_F(AddressHoldersTest, LoadsChooseTheDefault)
{
    // The marked entry becomes the default, and without a mark the first one does. Items that are
    // not objects are skipped, so the last answer yields just "c".
    const struct
    {
        const char *name;
        const char *answer;
        const char *defaultId;
    } cases[] = {
        {"the second is marked", R"([{"_id": "a"}, {"_id": "b", "isDefault": true}])", "b"},
        {"none is marked", R"([{"_id": "a"}, {"_id": "b"}])", "a"},
        {"an object, a text and a number", R"([{"_id": "c"}, "x", 3])", "c"},
    };
    for (const auto &testCase : cases) {
        auto cubit = makeSaved();
        answerList(200, testCase.answer);
        load(*cubit);
        // Stops the test here when there is no default, since the next check dereferences it.
        ASSERT_TRUE(cubit->state().defaultAddress()) << testCase.name;
        EXPECT_EQ(cubit->state().defaultAddress()->id, QString::fromLatin1(testCase.defaultId))
            << testCase.name;
        // A write to the same path goes between two loads, so that the next load makes a new
        // request, as load() demands.
        m_server.on("POST", "/v2/addresses", ScriptedResponse::json(200, "{}"));
        runTask(ApiServiceV2().post(QStringLiteral("/addresses"), ordered_json::object()));
    }

    // This cubit restores the state the last case persisted, with "c" as default. The empty answer
    // clears the list but not the id, so a set defaultAddressId does not prove that
    // defaultAddress() finds an entry.
    auto cubit = makeSaved();
    answerList(200, "[]");
    load(*cubit);
    EXPECT_FALSE(cubit->state().defaultAddress());
    EXPECT_EQ(cubit->state().defaultAddressId, QStringLiteral("c")) << "the old default id stays";
    EXPECT_EQ((*m_stateStore.value("SavedAddressesCubit"))["defaultAddressId"], "c");

    // Puts in an entry that the server never sent, so that the failed load has something to lose.
    // The error code comes from the answer's body.
    cubit->addSavedAddress(address("local"));
    answerList(500, R"({"error": {"code": "serverError"}})");
    m_server.on("POST", "/v2/addresses", ScriptedResponse::json(200, "{}"));
    runTask(ApiServiceV2().post(QStringLiteral("/addresses"), ordered_json::object()));
    load(*cubit);
    EXPECT_EQ(cubit->state().errorCode, QStringLiteral("serverError"));
    EXPECT_EQ(ids(*cubit), std::vector<QString>{"local"}) << "a failed load keeps the list";
}

TEST_F(AddressHoldersTest, LocalChangesFollowTheDefaultRules)
{
    auto saved = makeSaved();
    auto current = makeCurrent();
    // The generated id ends with the list's size before the insertion: "_0" for this one and "_3"
    // for the one added below to three entries. The first entry becomes the default, as there is
    // none yet.
    saved->addAddress(AddressState{.location = "Thamel", .locationRaw = "27.7,85.3"});
    ASSERT_EQ(saved->state().addresses.size(), 1u);
    const QString first = saved->state().addresses[0].id;
    EXPECT_TRUE(first.endsWith(QStringLiteral("_0")));
    EXPECT_EQ(saved->state().defaultAddressId, first);
    // addSavedAddress moves the default to the new entry, whereas addAddress below leaves an
    // existing default alone.
    saved->addSavedAddress(address("b"));
    saved->addSavedAddress(address("c"));
    EXPECT_EQ(saved->state().defaultAddressId, QStringLiteral("c"));
    saved->addAddress(AddressState{});
    EXPECT_TRUE(saved->state().addresses.back().id.endsWith(QStringLiteral("_3")));
    EXPECT_EQ(saved->state().defaultAddressId, QStringLiteral("c"));

    // The list is now first, b, c and the "_3" entry. Removing the default c hands the role to the
    // head of the list, not to a neighbour.
    saved->removeAddress(QStringLiteral("c"));
    EXPECT_EQ(saved->state().defaultAddressId, first) << "the first remaining";

    // An update replaces the entry with the same id. With isDefault false it leaves the default
    // where it is; with true it moves it to this entry.
    SavedAddressModel changed = address("b");
    changed.location = QStringLiteral("Patan");
    saved->updateSavedAddress(changed);
    EXPECT_EQ(saved->state().defaultAddressId, first);
    changed.isDefault = true;
    saved->updateSavedAddress(changed);
    EXPECT_EQ(saved->state().defaultAddressId, QStringLiteral("b"));
    // An unknown id is ignored, not appended: first, b and the "_3" entry remain.
    saved->updateSavedAddress(address("unknown"));
    EXPECT_EQ(saved->state().addresses.size(), 3u);

    // setDefaultAddress also copies the chosen address into the current-address cubit. With an
    // unknown id it must change neither of them.
    const AddressState before = current->state();
    saved->setDefaultAddress(QStringLiteral("unknown"), *current);
    EXPECT_EQ(current->state(), before);
    EXPECT_EQ(saved->state().defaultAddressId, QStringLiteral("b"));
    saved->setDefaultAddress(first, *current);
    EXPECT_EQ(saved->state().defaultAddressId, first);
    EXPECT_EQ(current->state().location, QStringLiteral("Thamel"));
}

TEST_F(AddressHoldersTest, MigrationAndRestart)
{
    {
        // The inner block destroys this cubit before the next is made, so the restored state can
        // come only from the store.
        auto saved = makeSaved();
        // Two parts are not enough: both must be numbers, so this state is refused. "27,85" is
        // accepted and becomes the default.
        saved->migrateFromAddressState(AddressState{.locationRaw = "not,coordinates"});
        EXPECT_TRUE(saved->state().addresses.empty());
        saved->migrateFromAddressState(AddressState{.location = "Home", .locationRaw = "27,85"});
        ASSERT_EQ(saved->state().addresses.size(), 1u);
        EXPECT_EQ(saved->state().defaultAddressId, saved->state().addresses[0].id);
        saved->migrateFromAddressState(AddressState{.locationRaw = "28,84"});
        EXPECT_EQ(saved->state().addresses.size(), 1u) << "only into an empty list";
    }
    auto restored = makeSaved();
    ASSERT_EQ(restored->state().addresses.size(), 1u);
    EXPECT_EQ(restored->state().addresses[0].location, QStringLiteral("Home"));

    // Has to be written before makeSaved(), which restores the state. The stray 5 is skipped, and
    // an empty default id is read as no id.
    m_stateStore.write(
        "SavedAddressesCubit",
        ordered_json::parse(R"({"addresses": [{"id": "a"}, 5], "defaultAddressId": ""})"));
    EXPECT_EQ(makeSaved()->state().defaultAddressId, std::nullopt);
    EXPECT_EQ(makeSaved()->state().addresses.size(), 1u);
}

TEST_F(AddressHoldersTest, TheCurrentAddressAndItsLegacyKeys)
{
    // With no stored cubit state, the address is built from these legacy keys, and the label loses
    // its leading commas and spaces.
    m_storage.setItem(QStringLiteral("location"), QStringLiteral(",, Old place"));
    m_storage.setItem(QStringLiteral("locationRaw"), QStringLiteral("27.1,85.1"));
    m_storage.setItem(QStringLiteral("addressFloor"), QStringLiteral("2"));
    {
        auto current = makeCurrent();
        // The values are positional: the third is the street and the fifth the floor.
        EXPECT_EQ(current->state(), (AddressState{"Old place", "27.1,85.1", "", "", "2", ""}));
        EXPECT_TRUE(m_storage.rawItem(QStringLiteral("location"))) << "legacy keys stay";
    }
    // A restored address with only a street is kept as it is.
    m_stateStore.write("AddressCubit", AddressState{.addressStreet = "S"}.toMap());
    // The legacy location is still in m_storage, so the empty text shows that stored state wins as
    // a whole and is not filled up from the old keys.
    EXPECT_EQ(makeCurrent()->state().location, QString());

    auto current = makeCurrent();
    // An empty map leaves the address as it was instead of clearing it.
    current->setFromMap(ordered_json::object());
    EXPECT_EQ(current->state().addressStreet, QStringLiteral("S"));
    // Replaces the label, cleaned of its commas, and the coordinates, but keeps the street. The
    // change is persisted, as the new cubit below shows.
    current->updateAddress(QStringLiteral(",,New"), QStringLiteral("1,2"));
    EXPECT_EQ(current->state(), (AddressState{"New", "1,2", "S", "", "", ""}));
    EXPECT_EQ(makeCurrent()->state().location, QStringLiteral("New"));
}

TEST_F(AddressHoldersTest, TheRepositorySendsWhatIsGiven)
{
    // A field that is not given is left out of the body, while an empty text is sent, so "" can
    // clear a value on the server. isDefault is present in every body. The bodies are compared as
    // text, so key order counts. "27.7,85.3" is latitude first and goes out as [85.3,27.7].
    const struct
    {
        const char *name;
        SavedAddressUpdate update;
        const char *body;
    } cases[] = {
        {"nothing", {}, R"({"isDefault":false})"},
        {"empty details", {.addressDetails = ""}, R"({"details":"","isDefault":false})"},
        {"a label and a place",
         {.label = "work", .location = "Patan"},
         R"({"text":"Patan","isDefault":false,"label":"work"})"},
        {"coordinates",
         {.locationRaw = " 27.7 , 85.3 "},
         R"({"isDefault":false,"point":{"coordinates":[85.3,27.7]}})"},
        {"a third part is ignored",
         {.locationRaw = "27.7,85.3,9"},
         R"({"isDefault":false,"point":{"coordinates":[85.3,27.7]}})"},
        {"not numbers", {.locationRaw = "a,b"}, R"({"isDefault":false})"},
        {"blank", {.locationRaw = "  "}, R"({"isDefault":false})"},
    };
    for (const auto &testCase : cases)
        EXPECT_EQ(SavedAddressesRepository::updateBody(false, testCase.update).dump(),
                  testCase.body)
            << testCase.name;

    const SavedAddressesRepository repository;
    // The slash in the id must be escaped as %2F, or it would split the path into another segment.
    m_server.on("PATCH", "/v2/addresses/a%2F1",
                ScriptedResponse::json(200, R"({"_id": "a/1", "isDefault": true})"));
    EXPECT_TRUE(runTask(repository.setDefaultSavedAddress("a/1")).isDefault);
    EXPECT_EQ(m_server.requests().last().body, QByteArray(R"({"isDefault":true})"));
    m_server.on("POST", "/v2/addresses", ScriptedResponse::json(200, "[]"));
    // The list in the answer is rejected only after the request went out, so its body can still be
    // checked: the local id "x" is not sent as "_id".
    EXPECT_THROW(runTask(repository.addSavedAddress(address("x"))), ModelFormatError);
    EXPECT_FALSE(ordered_json::parse(m_server.requests().last().body).contains("_id"));
}

}  // namespace
}  // namespace vorna::test
