// The saved address and the current address in their server and device forms.
#include "features/setting/api/saved_address_model.h"

#include "core/network/json_read.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace vorna::test {
namespace {

using nlohmann::ordered_json;

// Parses one server record; errors from fromApiMap pass through to the caller.
SavedAddressModel fromApi(const char *json)
{
    return SavedAddressModel::fromApiMap(ordered_json::parse(json));
}

TEST(AddressRecordsTest, ServerPositionsAreLongitudeFirst)
{
    // The server's pair [85.324, 27.7172] is stored swapped, as "27.7172,85.324", and toApiMap
    // swaps it back. A change to one side alone would exchange latitude and longitude. The point's
    // "type" is not sent back.
    const SavedAddressModel address = fromApi(R"({"_id": "a1", "text": "Thamel",
        "point": {"type": "Point", "coordinates": [85.324, 27.7172]}, "isDefault": true})");
    EXPECT_EQ(address.locationRaw, QStringLiteral("27.7172,85.324"));
    EXPECT_EQ(address.toApiMap()["point"].dump(), R"({"coordinates":[85.324,27.7172]})");

    // A position needs exactly two coordinates; none or three give an empty text. The text "true"
    // does not mark a default, "id" is not accepted in place of "_id", and a missing label becomes
    // "home".
    const struct
    {
        const char *json;
        const char *locationRaw;
        bool isDefault;
        const char *label;
        const char *id;
    } cases[] = {
        {R"({})", "", false, "home", ""},
        {R"({"point": {"coordinates": []}})", "", false, "home", ""},
        {R"({"point": {"coordinates": [1, 2, 3]}})", "", false, "home", ""},
        {R"({"isDefault": "true", "id": "x", "label": "work"})", "", false, "work", ""},
    };
    for (const auto &testCase : cases) {
        const SavedAddressModel model = fromApi(testCase.json);
        EXPECT_EQ(model.locationRaw, QString::fromUtf8(testCase.locationRaw)) << testCase.json;
        EXPECT_EQ(model.isDefault, testCase.isDefault) << testCase.json;
        EXPECT_EQ(model.label, QString::fromUtf8(testCase.label)) << testCase.json;
        EXPECT_EQ(model.id, QString::fromUtf8(testCase.id)) << testCase.json;
    }
    // A wrong number of coordinates is tolerated above, but a wrong type throws, even for the
    // numeric text "1".
    for (const char *bad : {R"({"point": "x"})", R"({"point": {"coordinates": ["1", 2]}})"})
        EXPECT_THROW(fromApi(bad), ModelFormatError) << bad;
}

TEST(AddressRecordsTest, CreateBodiesCarryAPointOnlyForValidCoordinates)
{
    // Exactly two numeric parts make a point, and spaces around them are allowed. "1,2,3" gives
    // none here, while SavedAddressesRepository::updateBody ignores a third part and still sends
    // the point.
    const struct
    {
        const char *locationRaw;
        bool point;
    } cases[] = {
        {"", false}, {"a,b", false}, {"27.7", false}, {" 27.7 , 85.3 ", true}, {"1,2,3", false},
    };
    for (const auto &testCase : cases) {
        SavedAddressModel model;
        model.locationRaw = QString::fromUtf8(testCase.locationRaw);
        const ordered_json body = model.toApiMap();
        EXPECT_EQ(body.contains("point"), testCase.point) << testCase.locationRaw;
        EXPECT_FALSE(body.contains("_id"));
        EXPECT_FALSE(body.contains("photoUrl"));
    }
}

TEST(AddressRecordsTest, DeviceFormsRoundTripAndPlaceTextsAreCleaned)
{
    // The whole number 85 is written without decimals, so the stored pair reads "27.5,85".
    SavedAddressModel model = fromApi(R"({"_id": "a1", "text": "Lazimpat", "street": "S",
        "building": "B", "floor": "2", "details": "D", "label": "office",
        "point": {"coordinates": [85, 27.5]}})");
    EXPECT_EQ(SavedAddressModel::fromMap(model.toMap()), model);
    // The device form keeps the key with a null, whereas the body for the server leaves it out.
    EXPECT_TRUE(model.toMap()["photoUrl"].is_null());
    // The stored form keeps its keys in this order.
    EXPECT_EQ(model.toMap().dump(),
              R"({"id":"a1","location":"Lazimpat","locationRaw":"27.5,85","addressStreet":"S",)"
              R"("addressBuilding":"B","addressFloor":"2","addressDetails":"D",)"
              R"("isDefault":false,"label":"office","photoUrl":null})");
    model = model.copyWith(QStringLiteral("https://p/1.jpg"));
    EXPECT_EQ(SavedAddressModel::fromMap(model.toMap()), model);
    // nullopt means keep, so copyWith cannot remove a photo.
    EXPECT_EQ(model.copyWith(std::nullopt).photoUrl, QStringLiteral("https://p/1.jpg"));

    // The label does not survive the way through AddressState: "office" comes back as "home". The
    // id has to be supplied by the caller.
    const AddressState state = model.toAddressState();
    EXPECT_EQ(state.locationRaw, QStringLiteral("27.5,85"));
    const SavedAddressModel local = SavedAddressModel::fromAddressState(state, "1_0");
    EXPECT_EQ(local.label, QStringLiteral("home"));
    EXPECT_FALSE(local.isDefault);
    EXPECT_EQ(local.toAddressState(), state);

    // Commas and spaces are stripped at the front and spaces at the end, but the comma inside
    // "Thamel, Kathmandu" stays. A text of commas alone becomes empty.
    const struct
    {
        const char *text;
        const char *cleaned;
    } labels[] = {
        {" ,, Thamel, Kathmandu ", "Thamel, Kathmandu"}, {",,,", ""}, {"Baneshwor", "Baneshwor"}};
    for (const auto &label : labels)
        EXPECT_EQ(cleanLocationLabel(QString::fromUtf8(label.text)),
                  QString::fromUtf8(label.cleaned));
    // Reading a stored address cleans its label in the same way and turns the numeric floor 3 into
    // text.
    EXPECT_EQ(
        AddressState::fromMap(ordered_json::parse(R"({"location": ", Patan", "addressFloor": 3})")),
        (AddressState{"Patan", "", "", "", "3", ""}));
    EXPECT_EQ(AddressState::fromMap(state.toMap()), state);
}

}  // namespace
}  // namespace vorna::test
