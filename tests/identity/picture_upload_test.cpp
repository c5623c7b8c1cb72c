// Pictures sent as multipart forms (the avatar, an address's building photo) against the
// fake server, and the display of address labels.
#include "features/auth/api/me_repository.h"
#include "features/setting/api/saved_addresses_repository.h"
#include "features/setting/presentation/address_label_display.h"

#include "core/network/api_exception.h"
#include "core/network/json_read.h"
#include "core/network/multipart_form.h"
#include "l10n/localizations_scope.h"

#include "app_fixture.h"
#include "run_task.h"
#include "test_jwt.h"

#include <QFile>
#include <QWidget>

namespace vorna::test {
namespace {

// Uploads pictures through the repositories to the fake server and takes the recorded requests
// apart again. The fixture signs in and writes kPng to disk; a test scripts an answer, runs the
// upload to its end with runTask, then reads the file part back through lastPart. The last two
// tests need no server: one builds MultipartForm directly, the other checks how stored address
// labels are shown. The explicit lengths in kPng keep its zero byte, and its tail holds a line
// break followed by "--", much like the start of a delimiter.
const QByteArray kPng = QByteArray("\x89PNG\r\n\x1A\n", 8) + QByteArray("\0\x01\x02\r\n--x", 8);

class PictureUploadTest : public AppFixture
{
protected:
    PictureUploadTest()
    {
        // The token runs out 3600 seconds after the fixture's clock, so by that clock it is still
        // valid during a test.
        signIn(jwt({{"sub", "u1"}, {"exp", m_clock.now().toSecsSinceEpoch() + 3600}}),
               QStringLiteral("refresh"));
        // The name on disk differs from the names expected in the requests, so a name copied from
        // the path would fail the disposition checks.
        m_picture = m_folder.filePath(QStringLiteral("IMG_2041.PNG"));
        QFile file(m_picture);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // The bytes reach the disk when the local QFile is destroyed at the end of the
        // constructor, before a test body reads the path.
        file.write(kPng);
    }
    void answer(const QByteArray &path, int status, const char *body)
    {
        // Callers give the path without the "/v2" prefix but already percent-encoded, as the
        // server sees it.
        m_server.on("POST", "/v2" + path, ScriptedResponse::json(status, body));
    }
    // The one file part of the last request, as the server would split it.
    struct Part
    {
        QByteArray disposition;
        QByteArray type;
        QByteArray bytes;
    };
    // Cuts the body by offsets instead of searching for the delimiter, so picture bytes that
    // resemble one can't mislead it. At least one request must have been recorded, because last()
    // needs a non-empty list.
    Part lastPart() const
    {
        const RecordedRequest &request = m_server.requests().last();
        const QByteArray contentType = request.header("Content-Type");
        EXPECT_TRUE(contentType.startsWith("multipart/form-data; boundary="));
        // A delimiter line is "--" plus the boundary parameter. All text after the first "=" is
        // taken, so the boundary is expected last and without quotes.
        const QByteArray boundary = "--" + contentType.mid(contentType.indexOf('=') + 1);
        const QByteArray body = request.body;
        EXPECT_TRUE(body.startsWith(QByteArray(boundary + "\r\n")));
        EXPECT_TRUE(body.endsWith(QByteArray("\r\n" + boundary + "--\r\n")));
        // The first blank line ends the part's headers. A later one inside the picture belongs to
        // the content.
        const qsizetype headersEnd = body.indexOf("\r\n\r\n");
        // Both twos stand for the line break after the opening delimiter. Splitting at the line
        // feed leaves a carriage return on some lines, which trimmed() removes below.
        const QList<QByteArray> headers =
            body.mid(boundary.size() + 2, headersEnd - boundary.size() - 2).split('\n');
        Part part;
        for (const QByteArray &line : headers) {
            // 21 and 14 are the lengths of the two header prefixes, each with its colon and space.
            if (line.startsWith("Content-Disposition: "))
                part.disposition = line.mid(21).trimmed();
            if (line.startsWith("Content-Type: "))
                part.type = line.mid(14).trimmed();
        }
        const qsizetype start = headersEnd + 4;
        // The tail is a line break, the delimiter, "--" and another line break, so the delimiter's
        // size plus 6. With a delimiter of 30 bytes, 36 bytes are cut from the end.
        part.bytes = body.mid(start, body.size() - start - boundary.size() - 6);
        return part;
    }

    QString m_picture;
};

TEST_F(PictureUploadTest, TheAvatarGoesAsOneFilePartNamedAvatarJpg)
{
    // A null URL and an absent one both mean that the upload succeeded without giving a URL.
    const struct
    {
        const char *answer;
        std::optional<QString> url;
    } cases[] = {
        {R"({"avatarUrl": "https://cdn.example/a/u1.png"})", "https://cdn.example/a/u1.png"},
        {R"({"avatarUrl": null})", std::nullopt},
        {R"({})", std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.answer);
        // The same path is scripted anew in each pass, so the newest answer has to be the one
        // served.
        answer("/me/avatar", 200, c.answer);
        EXPECT_EQ(runTask(MeRepository().uploadAvatar(m_picture)), c.url);
        const Part part = lastPart();
        EXPECT_EQ(part.disposition, R"(form-data; name="file"; filename="avatar.jpg")");
        // The type follows the PNG content, although the name sent ends in "jpg".
        EXPECT_EQ(part.type, "image/png");
        EXPECT_EQ(part.bytes, kPng);
        EXPECT_EQ(m_server.requests().last().header("Authorization").left(7), "Bearer ");
    }
}

TEST_F(PictureUploadTest, AnAddressPhotoGoesAsPhotoJpgAndItsAnswerIsChecked)
{
    // The slash in the id "a/1" must travel as %2F; left plain, it would split the id into two
    // path segments.
    const QByteArray path = "/addresses/a%2F1/photo";
    answer(path, 200, R"({"photoUrl": "https://cdn.example/p/a1.jpg"})");
    const SavedAddressesRepository repository;
    EXPECT_EQ(runTask(repository.uploadAddressPhoto(QStringLiteral("a/1"), m_picture)),
              u"https://cdn.example/p/a1.jpg");
    EXPECT_EQ(m_server.requests().last().path, "/v2" + path);
    EXPECT_EQ(lastPart().disposition, R"(form-data; name="file"; filename="photo.jpg")");

    answer(path, 200, R"({})");
    EXPECT_EQ(runTask(repository.uploadAddressPhoto(QStringLiteral("a/1"), m_picture)),
              std::nullopt);
    // Valid JSON of the wrong shape is an error, unlike a missing photoUrl: a list, a number in
    // place of the URL, and a bare string.
    for (const char *malformed : {R"([])", R"({"photoUrl": 5})", R"("done")"}) {
        SCOPED_TRACE(malformed);
        answer(path, 200, malformed);
        EXPECT_THROW(runTask(repository.uploadAddressPhoto(QStringLiteral("a/1"), m_picture)),
                     ModelFormatError);
    }
    answer(path, 413, R"({"error": {"code": "addressPhotoTooLarge"}})");
    try {
        runTask(repository.uploadAddressPhoto(QStringLiteral("a/1"), m_picture));
        // Reached only if no exception was thrown; without it a swallowed refusal would pass
        // unnoticed.
        ADD_FAILURE() << "the server's refusal reaches the caller";
    } catch (const ApiException &error) {
        EXPECT_EQ(error.code(), u"addressPhotoTooLarge");
    }
}

TEST_F(PictureUploadTest, AnUploadEmptiesTheMemoryCacheOfTheAddressList)
{
    m_server.on("GET", "/v2/addresses", ScriptedResponse::json(200, "[]"));
    answer("/addresses/a1/photo", 200, R"({"photoUrl": "u"})");
    const SavedAddressesRepository repository;
    runTask(repository.getSavedAddresses());
    runTask(repository.getSavedAddresses());
    runTask(repository.uploadAddressPhoto(QStringLiteral("a1"), m_picture));
    runTask(repository.getSavedAddresses());
    // The first read and the one after the upload reach the server, while the second is served
    // from memory. Without the cache the count would be 3, and without the emptying it would be 1.
    EXPECT_EQ(m_server.requestCount("GET", "/v2/addresses"), 2);
}

TEST_F(PictureUploadTest, AFileThatCannotBeSentFailsBeforeAnyRequest)
{
    const QString huge = m_folder.filePath(QStringLiteral("video.mov"));
    QFile file(huge);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Growing the file by resize gives it a length one byte over the limit without writing that
    // much content.
    ASSERT_TRUE(file.resize(MultipartForm::kMaxFileBytes + 1));
    file.close();
    // A missing file and a folder both end in "unknown"; only the size limit has a code of its
    // own.
    const std::pair<QString, const char *> cases[] = {
        {m_folder.filePath(QStringLiteral("gone.jpg")), "unknown"},
        {m_folder.path(), "unknown"},
        {huge, "payloadTooLarge"},
    };
    for (const auto &[path, code] : cases) {
        SCOPED_TRACE(path.toStdString());
        try {
            runTask(MeRepository().uploadAvatar(path));
            ADD_FAILURE() << "nothing to send";
        } catch (const ApiException &error) {
            EXPECT_EQ(error.code(), QString::fromLatin1(code));
        }
    }
    EXPECT_TRUE(m_server.requests().isEmpty());
}

TEST(MultipartFormTest, NamesCannotBreakOutOfTheirHeaderAndPicturesAreTypedByContent)
{
    // The quote becomes %22 and the line break %0D%0A, so neither can close the quoted name or
    // start a new header line.
    const MultipartForm form(QStringLiteral("fi\"le"), QStringLiteral("a\r\nb.jpg"), "x", "t/t");
    EXPECT_TRUE(form.body().contains(R"(name="fi%22le"; filename="a%0D%0Ab.jpg")"));
    EXPECT_FALSE(QByteArray("x").contains(form.boundary()));
    // WebP and WAVE data both begin with RIFF, so the tag at offset 8 has to decide. Explicit
    // lengths keep the zero bytes in front of it.
    const std::pair<QByteArray, const char *> types[] = {
        {QByteArray("\xFF\xD8\xFF\xE0", 4), "image/jpeg"},
        {kPng, "image/png"},
        {QByteArray("RIFF\x10\0\0\0WEBPVP8 ", 16), "image/webp"},
        {QByteArray("RIFF\x10\0\0\0WAVE", 12), "application/octet-stream"},
        {QByteArray(), "application/octet-stream"},
    };
    for (const auto &[bytes, type] : types)
        EXPECT_EQ(MultipartForm::pictureContentType(bytes), type) << bytes.toHex().constData();
}

TEST(AddressLabelDisplayTest, TheThreeKeysAreTranslatedAndOthersShownAsStored)
{
    QWidget context;
    applyLocale(&context, QLocale(QStringLiteral("en")));
    // Keys match with their case: "home" is translated, while "Home" is stored text that happens
    // to look the same in English.
    const std::pair<const char *, const char *> cases[] = {{"home", "Home"},   {"work", "Work"},
                                                           {"other", "Other"}, {"Mama's", "Mama's"},
                                                           {"Home", "Home"},   {"", ""}};
    for (const auto &[label, shown] : cases)
        EXPECT_EQ(addressLabelDisplay(&context, QString::fromUtf8(label)),
                  QString::fromUtf8(shown));
    applyLocale(&context, QLocale(QStringLiteral("ne")));
    // In a second language the key has to change, which shows that the English "Home" was a
    // translation and not just a capital letter.
    EXPECT_NE(addressLabelDisplay(&context, QStringLiteral("home")), u"Home");
    EXPECT_EQ(addressLabelDisplay(&context, QStringLiteral("Mama's")), u"Mama's");
}

}  // namespace
}  // namespace vorna::test
