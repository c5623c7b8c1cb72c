/*
 * Checks how links, map searches, shares and file picks travel over method channels, and how the
 * answers come back as results, snacks or failures. Some tests run the real plugins on a messenger
 * of their own; others put a fake channel in the platform's place and inspect the calls it
 * recorded. ShareHelper takes no messenger, so a test that pairs it with the real plugin makes its
 * messenger the current one before sharing and clears that after the result is in. Two fixtures
 * hold the shared parts: a shown page for snacks, and a sharing plugin with scripted save dialogs.
 */
#include "core/openers/link_scope.h"
#include "core/openers/open_in_maps.h"
#include "core/openers/share_helper.h"
#include "core/openers/url_launcher.h"
#include "core/utils/vorna_haptics.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/feedback/snack_panel.h"
#include "fake_clock.h"
#include "fake_platform_channel.h"
#include "file_selector/file_selector_plugin.h"
#include "l10n/localizations_scope.h"
#include "run_task.h"
#include "sharing/sharing_plugin.h"

#include <vorna/channel_names.h>
#include <vorna/engine/messenger.h>
#include <vorna/engine/method_failure.h>
#include <vorna/engine/plugin_registrar.h>
#include <vorna/plugins.h>

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

using namespace vorna;
using namespace std::chrono_literals;
using nlohmann::ordered_json;

// Takes the links that QDesktopServices would hand to the system.
class OpenedLinks final : public QObject
{
    Q_OBJECT

public:
    // QDesktopServices calls the handler by its method name, so take must stay a slot under
    // exactly this name. Only these four schemes are caught.
    OpenedLinks()
    {
        for (const char *scheme : {"http", "https", "tel", "mailto"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "take");
    }
    // The handlers are registered for the whole process, so they have to go before this object
    // does, or a later link would be sent to a destroyed receiver.
    ~OpenedLinks() override
    {
        for (const char *scheme : {"http", "https", "tel", "mailto"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }

    QStringList links;

public Q_SLOTS:
    void take(const QUrl &url) { links.append(url.toString()); }
};

// Runs the real plugin and tells three outcomes apart: a true result, a false result and a
// failure. A phone link in the browser view and an unknown mode both fail, while a file link is
// refused with false.
TEST(UrlLauncherPluginTest, TriesEachModeAsTheDesktopMeansIt)
{
    engine::Messenger messenger;
    engine::PluginRegistrar registrar(QStringLiteral(VORNA_PLUGIN_URL_LAUNCHER), messenger);
    VornaUrlLauncherPluginRegister(registrar.ref());
    engine::MethodChannel channel(QString::fromLatin1(channels::kUrlLauncher),
                                  engine::ChannelSide::App, messenger);
    OpenedLinks opened;
    const struct
    {
        const char *url;
        const char *mode;    // null: none given
        const char *answer;  // "opened", "refused" or "failed"
    } cases[] = {
        {"https://vorna.app/terms", "inAppBrowserView", "opened"},
        {"tel:+9779800000000", "inAppBrowserView", "failed"},
        {"mailto:support@vorna.app", "externalApplication", "opened"},
        {"tel:+9779800000000", "platformDefault", "opened"},
        {"tel://9800000000", nullptr, "opened"},
        {"file:///etc/passwd", "externalApplication", "refused"},
        {"https://vorna.app", "sideways", "failed"},
    };
    QStringList expected;
    for (const auto &row : cases) {
        SCOPED_TRACE(std::string(row.url) + " " + (row.mode ? row.mode : "-"));
        ordered_json arguments = {{"url", row.url}};
        // Without a mode the key is left out altogether rather than sent as null.
        if (row.mode)
            arguments["mode"] = row.mode;
        QString answer;
        try {
            const ordered_json result =
                test::runTask(channel.invokeMethod(QStringLiteral("launch"), arguments));
            answer = result == true ? QStringLiteral("opened") : QStringLiteral("refused");
        } catch (const engine::MethodFailure &) {
            answer = QStringLiteral("failed");
        }
        EXPECT_EQ(answer, QLatin1String(row.answer));
        if (answer == QLatin1String("opened"))
            expected.append(QString::fromLatin1(row.url));
    }
    // The links must match in number and order, so one that was answered as failed but still
    // handed to the desktop would show up here.
    EXPECT_EQ(opened.links, expected);
}

// A page under localizations, in a shown window.
class OpenersTest : public testing::Test
{
protected:
    OpenersTest()
    {
        applyLocale(&m_window, QLocale(QLocale::English));
        m_window.resize(480, 640);
        // The window owns the page as its child. A test may still delete the page early, since Qt
        // then takes it off the parent's list.
        m_page = new QWidget(&m_window);
        m_page->setGeometry(m_window.rect());
        m_window.show();
    }
    // Runs while the window still exists, because members are destroyed after this body. Widgets
    // waiting for deletion are thus gone before the next test.
    ~OpenersTest() override { QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    QString snackText() const
    {
        // Widgets already given to deleteLater are removed first, so a snack on its way out is not
        // taken for the current one. An empty text means that no snack is shown.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const SnackPanel *bar = currentSnackBar(m_page);
        return bar ? bar->message() : QString();
    }

    // The launch answers of a platform whose browser view opens only web pages.
    void servePlatform(bool opens)
    {
        m_links.on(QStringLiteral("launch"), [opens](const ordered_json &arguments) {
            const std::string url = arguments["url"];
            if (arguments["mode"] == "inAppBrowserView" && url.rfind("http", 0) != 0)
                throw engine::MethodFailure::error(QStringLiteral("invalidArguments"),
                                                   QStringLiteral("web pages only"));
            return ordered_json(opens);
        });
    }

    std::vector<std::string> launchedModes() const
    {
        std::vector<std::string> modes;
        // Refused launches are in the recorded calls as well, which is how a fallback shows up as
        // two modes.
        for (const auto &call : m_links.calls())
            modes.push_back(call.arguments["mode"]);
        return modes;
    }

    test::FakeClock m_clock;
    test::FakePlatformChannel m_links{QString::fromLatin1(channels::kUrlLauncher)};
    QWidget m_window;
    QWidget *m_page = nullptr;
    UrlLauncher m_launcher;
};

TEST_F(OpenersTest, InAppBrowserFallsBackToAnExternalApplicationForAPhoneLink)
{
    servePlatform(true);
    EXPECT_TRUE(test::runTask(m_launcher.openInAppBrowser(m_page, "tel:+9779800000000")));
    EXPECT_EQ(launchedModes(),
              (std::vector<std::string>{"inAppBrowserView", "externalApplication"}));
    EXPECT_TRUE(test::runTask(m_launcher.openInAppBrowser(m_page, "https://vorna.app/privacy")));
    // The web page opened at the first attempt: two calls for the phone link and one more make
    // three.
    EXPECT_EQ(launchedModes().size(), 3u);
    // The fallback is silent; the failed first mode must not leave a snack behind.
    EXPECT_EQ(snackText(), QString());
}

TEST_F(OpenersTest, ALinkThatDoesNotOpenAnswersFalseAfterTheSnack)
{
    servePlatform(false);
    // A count of 0 means that the link was turned down before the platform was asked, either
    // because it is malformed or because its scope does not admit it.
    const struct
    {
        QString url;
        LinkScope scope;
        std::size_t channelCalls;
    } cases[] = {
        {QStringLiteral("%%not a link"), LinkScope::known(), 0},
        {QStringLiteral("tel:9800000000"), LinkScope::known(), 1},         // nothing answers it
        {QStringLiteral("https://vorna.app/pay"), LinkScope::phone(), 0},  // not a phone call
        {QStringLiteral("javascript:alert(1)"), LinkScope::known(), 0},
        {QStringLiteral("https:///nohost"), LinkScope::known(), 0},  // a web link without host
        {QStringLiteral("https://"), LinkScope::known(), 0},
    };
    // The fake keeps its calls across rows, so the expected counts are summed up as well.
    std::size_t calls = 0;
    for (const auto &row : cases) {
        SCOPED_TRACE(row.url.toStdString());
        EXPECT_FALSE(test::runTask(m_launcher.open(m_page, row.url, row.scope)));
        calls += row.channelCalls;
        EXPECT_EQ(m_links.calls().size(), calls);
        // The snack repeats the text as it was given, even when it could not be parsed as a link.
        EXPECT_EQ(snackText(), QStringLiteral("Could not launch ") + row.url);
    }
}

TEST_F(OpenersTest, AClosedScreenGetsNoSnack)
{
    servePlatform(false);
    // The task has already started with the page as its context when the page is deleted, so the
    // answer arrives for a screen that no longer exists.
    auto opening = m_launcher.open(m_page, QStringLiteral("tel:9800000000"));
    delete m_page;
    m_page = nullptr;
    EXPECT_FALSE(test::runTask(std::move(opening)));
    // Searches the whole window and not only the page, so a snack placed on the parent would be
    // found too.
    EXPECT_EQ(m_window.findChildren<SnackPanel *>().size(), 0);
}

TEST_F(OpenersTest, MapSearchesOpenOnlyTheMapsHostInTheBrowser)
{
    servePlatform(true);
    // Neither the name "Shop" nor the text "a&b=c" appears in the link. The query is made of the
    // coordinates alone, with the comma encoded as %2C.
    EXPECT_TRUE(test::runTask(
        openInMaps(QStringLiteral("Shop"), 27.7172, 85.324, QStringLiteral("a&b=c"))));
    // Whole degrees are written with a decimal, so 27 and 85 become 27.0 and 85.0.
    EXPECT_TRUE(test::runTask(openInMaps(QString(), 27, 85)));
    EXPECT_TRUE(test::runTask(searchInMaps()));
    ASSERT_EQ(m_links.calls().size(), 3u);
    EXPECT_EQ(
        m_links.calls()[0].arguments,
        ordered_json({{"url", "https://www.google.com/maps/search/?api=1&query=27.7172%2C85.324"},
                      {"mode", "externalApplication"}}));
    EXPECT_EQ(m_links.calls()[1].arguments["url"],
              "https://www.google.com/maps/search/?api=1&query=27.0%2C85.0");
    EXPECT_EQ(m_links.calls()[2].arguments["url"],
              "https://www.google.com/maps/search/?api=1&query=petrol+pump");

    m_links.on(QStringLiteral("launch"), [](const ordered_json &) -> ordered_json {
        throw engine::MethodFailure::error(QStringLiteral("error"), QStringLiteral("no browser"));
    });
    // Unlike UrlLauncher::open, which answers false and shows a snack, a map search has no page to
    // show one on and lets the failure through to its caller.
    EXPECT_THROW(test::runTask(searchInMaps()), engine::MethodFailure);
}

TEST(LinkScopeTest, AdmitsOnlyTheLinksACallMeans)
{
    // Many rows differ from a neighbour in a single trait. A map search needs https, the exact
    // host and the search path, so a longer host that merely begins the same way is turned down.
    // Web links need a host in each scope tried here, and a store page is admitted over https but
    // not over http.
    const struct
    {
        const char *url;
        LinkScope scope;
        bool admitted;
    } cases[] = {
        {"tel:+9779800000000", LinkScope::phone(), true},
        {"TEL:9800000000", LinkScope::phone(), true},
        {"sms:9800000000", LinkScope::phone(), false},
        {"mailto:a@b.np", LinkScope::email(), true},
        {"https://wa.me/977", LinkScope::email(), false},
        {"whatsapp://send?phone=977", LinkScope::whatsApp(), true},
        {"https://vorna.app", LinkScope::web(), true},
        {"tel:1", LinkScope::web(), false},
        {"https://www.google.com/maps/search/?api=1&query=1", LinkScope::mapSearch(), true},
        {"http://www.google.com/maps/search/?api=1", LinkScope::mapSearch(), false},
        {"https://www.google.com.evil.np/maps/search/", LinkScope::mapSearch(), false},
        {"https://www.google.com/url?q=https://evil.np", LinkScope::mapSearch(), false},
        {"file:///etc/passwd", LinkScope::known(), false},
        {"sms:9800000000", LinkScope::known(), true},
        {"https://", LinkScope::known(), false},
        {"https:///nohost", LinkScope::known(), false},
        {"http:///x", LinkScope::web(), false},
        {"HTTPS:///x", LinkScope::web(), false},
        {"https://vorna.app/x", LinkScope::known(), true},
        {"ms-windows-store://pdp/?productid=9NBLGGH4NNS1", LinkScope::storePage(), true},
        {"appstream://app.vorna.Vorna", LinkScope::storePage(), true},
        {"https://vorna.app/download", LinkScope::storePage(), true},
        {"http://vorna.app/download", LinkScope::storePage(), false},
        {"javascript:alert(1)", LinkScope::storePage(), false},
        {"file:///tmp/vorna.exe", LinkScope::storePage(), false},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.url);
        // QUrl keeps the scheme in lower case, so "TEL:" and "tel:" look the same to the scope.
        EXPECT_EQ(row.scope.admits(QUrl(QString::fromLatin1(row.url))), row.admitted);
    }
}

TEST_F(OpenersTest, SharingATextCopiesItWithASnack)
{
    engine::Messenger messenger;
    // ShareHelper has to find the plugin through the current messenger, so the local one is put in
    // place before the share.
    engine::Messenger::setCurrent(&messenger);
    plugins::SharingPlugin plugin;
    plugin.install(messenger);
    const ShareResult result =
        test::runTask(ShareHelper::share(m_page, QStringLiteral("Order #42 is on its way")));
    // Cleared while the local messenger still exists, so no pointer to it outlives the test.
    engine::Messenger::setCurrent(nullptr);
    // The raw text tells a copy from other kinds of success, and the "Copied" snack depends on a
    // copy having been made.
    EXPECT_EQ(result,
              (ShareResult{QStringLiteral("copiedToClipboard"), ShareResultStatus::success}));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Order #42 is on its way"));
    EXPECT_EQ(snackText(), QStringLiteral("Copied"));
}

TEST_F(OpenersTest, ShareSendsTheSubjectAndTheAnchor)
{
    test::FakePlatformChannel sharing(QString::fromLatin1(channels::kSharing));
    sharing.on(QStringLiteral("share"), [](const ordered_json &) {
        return ordered_json{{"status", "dismissed"}};
    });
    sharing.on(QStringLiteral("shareFiles"), [](const ordered_json &) {
        return ordered_json{{"status", "success"}, {"raw", "saved"}};
    });
    EXPECT_EQ(test::runTask(ShareHelper::share(m_page, QStringLiteral("hi"))).status,
              ShareResultStatus::dismissed);
    test::runTask(ShareHelper::share(
        m_page, QStringLiteral("hi"),
        {.subject = QStringLiteral("Receipt"), .sharePositionOrigin = QRect(10, 20, 30, 40)}));
    EXPECT_EQ(test::runTask(ShareHelper::shareFiles({QStringLiteral("/tmp/r.png")})).status,
              ShareResultStatus::success);
    ASSERT_EQ(sharing.calls().size(), 3u);
    // Stands in for the origin when the caller gives none: a rectangle of one by one at the
    // corner.
    const ordered_json unit = {{"x", 0}, {"y", 0}, {"width", 1}, {"height", 1}};
    // No subject was given, so the key is missing altogether instead of being sent empty.
    EXPECT_EQ(sharing.calls()[0].arguments, ordered_json({{"text", "hi"}, {"origin", unit}}));
    EXPECT_EQ(sharing.calls()[1].arguments,
              ordered_json({{"text", "hi"},
                            {"subject", "Receipt"},
                            {"origin", {{"x", 10}, {"y", 20}, {"width", 30}, {"height", 40}}}}));
    EXPECT_EQ(sharing.calls()[2].arguments,
              ordered_json({{"paths", {"/tmp/r.png"}}, {"origin", unit}}));
    EXPECT_EQ(snackText(), QString());  // only a copy to the clipboard is confirmed
}

// The sharing plugin with the save dialog standing in for the user's answers.
class SharingPluginTest : public testing::Test
{
protected:
    SharingPluginTest()
    {
        m_plugin.install(m_messenger);
        m_source = writeFile(QStringLiteral("receipt-42.png"), QByteArray(200'000, 'x'));
    }

    // The QFile closes when it goes out of scope and writes out what it still buffers, so the
    // content is complete on disk when the path is returned.
    QString writeFile(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    ordered_json call(const char *method, const ordered_json &arguments)
    {
        return test::runTask(m_channel.invokeMethod(QString::fromLatin1(method), arguments));
    }

    QTemporaryDir m_dir;
    // This and m_asked are declared before the plugin whose dialog uses them. Members are
    // destroyed in reverse order, so the plugin goes first, before the messenger it is installed
    // on.
    QStringList m_answers;  // the save dialog's answers in turn; empty: dismissed
    QStringList m_asked;
    engine::Messenger m_messenger;
    // Takes the place of the real save dialog: notes the suggested name and answers with the next
    // scripted path. An empty string means that the dialog was dismissed.
    plugins::SharingPlugin m_plugin{[this](QString suggested) -> QCoro::Task<QString> {
        m_asked.append(suggested);
        co_return m_answers.isEmpty() ? QString() : m_answers.takeFirst();
    }};
    // The app's end of the messenger that the plugin serves, so calls pass through the channel as
    // they do in use.
    engine::MethodChannel m_channel{QString::fromLatin1(channels::kSharing),
                                    engine::ChannelSide::App, m_messenger};
    QString m_source;
};

TEST_F(SharingPluginTest, EachFileIsOfferedToASaveDialog)
{
    const QString target = m_dir.filePath(QStringLiteral("copy.png"));
    m_answers = {target};
    EXPECT_EQ(call("shareFiles", {{"paths", {m_source.toStdString()}}}),
              ordered_json({{"status", "success"}, {"raw", "saved"}}));
    // The dialog is offered the bare name of the source, not its full path.
    EXPECT_EQ(m_asked, QStringList{QStringLiteral("receipt-42.png")});
    QFile copy(m_dir.filePath(QStringLiteral("copy.png")));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), QByteArray(200'000, 'x'));

    // Two files, the second dialog dismissed: the first is saved, nothing else.
    const QString second = writeFile(QStringLiteral("b.csv"), "a,b\n");
    // One answer for two dialogs: the second finds the list empty and gets an empty string, which
    // dismisses it.
    m_answers = {m_dir.filePath(QStringLiteral("one.png"))};
    // One dismissed dialog makes the whole share dismissed, although the first copy stays on disk.
    EXPECT_EQ(call("shareFiles", {{"paths", {m_source.toStdString(), second.toStdString()}}}),
              ordered_json({{"status", "dismissed"}, {"raw", ""}}));
    EXPECT_TRUE(QFile::exists(m_dir.filePath(QStringLiteral("one.png"))));
    // One dialog from the first share and two from this one.
    EXPECT_EQ(m_asked.size(), 3);
}

TEST_F(SharingPluginTest, RefusesWhatCannotBeShared)
{
    // In order: an empty text, no text at all, an empty list, a path that does not exist, and a
    // list whose second entry is not a string.
    const ordered_json cases[] = {
        {{"text", ""}},
        {{"subject", "only a subject"}},
        {{"paths", ordered_json::array()}},
        {{"paths", {m_dir.filePath(QStringLiteral("missing.png")).toStdString()}}},
        {{"paths", {m_source.toStdString(), 7}}},
    };
    for (const ordered_json &arguments : cases) {
        SCOPED_TRACE(arguments.dump());
        const char *method = arguments.contains("paths") ? "shareFiles" : "share";
        EXPECT_THROW(call(method, arguments), engine::MethodFailure);
    }
    // The last row begins with a good path, so an untouched dialog list shows that the whole
    // request is checked before the first question is asked.
    EXPECT_TRUE(m_asked.isEmpty());

    // A target that cannot be written fails the share and leaves nothing behind.
    const QString unwritable = m_dir.filePath(QStringLiteral("no/such/folder/copy.png"));
    // The folders on the way to this target do not exist, so the failure comes after the dialog
    // has answered and not from checking the source.
    m_answers = {unwritable};
    EXPECT_THROW(call("shareFiles", {{"paths", {m_source.toStdString()}}}), engine::MethodFailure);
    EXPECT_FALSE(QFile::exists(unwritable));
}

// Uses the plugin without a scripted dialog, so a real QFileDialog opens and the test has to find
// it and close it itself.
TEST(SharingDialogTest, ClosingTheSaveDialogDismissesTheShare)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("statement.csv"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("a,b\n");
    // Closed before sharing, so the bytes are on disk by the time the plugin looks at the file.
    file.close();
    engine::Messenger messenger;
    engine::Messenger::setCurrent(&messenger);
    plugins::SharingPlugin plugin;
    plugin.install(messenger);
    auto sharing = ShareHelper::shareFiles({path});
    QFileDialog *dialog = nullptr;
    // The dialog is not handed out anywhere, so it is looked up among the top-level widgets. The
    // visibility check keeps out one that is not yet shown.
    ASSERT_TRUE(test::waitUntil([&] {
        for (QWidget *window : QApplication::topLevelWidgets())
            if (auto *found = qobject_cast<QFileDialog *>(window); found && found->isVisible())
                dialog = found;
        return dialog != nullptr;
    }));
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
    EXPECT_TRUE(dialog->selectedFiles().value(0).endsWith(QStringLiteral("/statement.csv")));
    // The share is still waiting for the dialog here; closing it is what lets the task finish.
    dialog->reject();
    EXPECT_EQ(test::runTask(std::move(sharing)).status, ShareResultStatus::dismissed);
    engine::Messenger::setCurrent(nullptr);
}

// Both sequences start at the same moment on the fake clock. The first ends at 89 + 1 = 90 ms, the
// second at 90 + 69 + 1 = 160 ms, and each is checked one millisecond before its end as well.
TEST(VornaHapticsTest, CuesTakeTheTimeOfTheirPauses)
{
    test::FakeClock clock;
    auto confirm = VornaHaptics::confirmSequence();
    auto refuse = VornaHaptics::refuseSequence();
    clock.advance(89ms);
    EXPECT_FALSE(confirm.isReady());
    clock.advance(1ms);
    EXPECT_TRUE(confirm.isReady());
    clock.advance(69ms);
    EXPECT_FALSE(refuse.isReady());
    clock.advance(1ms);
    EXPECT_TRUE(refuse.isReady());
}

}  // namespace

#include "openers_test.moc"

TEST(FileSelectorPluginTest, PickImageAnswersTheChosenPathOrNullWhenDismissed)
{
    // Taken in turn, one per pick. The empty string stands for a dismissed dialog and has to come
    // back as JSON null, not as an object with an empty path.
    QStringList answers = {QStringLiteral("/home/sita/Pictures/beema.png"), QString()};
    engine::Messenger messenger;
    // The answers are captured by reference, so they are declared before the plugin and outlive
    // it.
    plugins::FileSelectorPlugin plugin(
        [&answers]() -> QCoro::Task<QString> { co_return answers.takeFirst(); });
    plugin.install(messenger);
    engine::MethodChannel channel(QString::fromLatin1(channels::kFileSelector),
                                  engine::ChannelSide::App, messenger);
    const auto pick = [&] {
        return test::runTask(
            channel.invokeMethod(QStringLiteral("pickImage"), ordered_json::object()));
    };
    EXPECT_EQ(pick(), ordered_json({{"path", "/home/sita/Pictures/beema.png"}}));
    EXPECT_TRUE(pick().is_null());
}
