// A second launch hands its link to the running program over the user's local socket.
#include "app_links/app_links_plugin.h"
#include "link_handover.h"
#include "run_task.h"

#include <vorna/app_links_socket.h>
#include <vorna/channel_names.h>
#include <vorna/engine/messenger.h>

#include <nlohmann/json.hpp>

#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace vorna;

namespace {

// Plays the app's end of the link channel and keeps the links it is told of in the order they
// come. The socket path lies in a temporary folder, so each test starts with no listener there.
class AppLinksTest : public testing::Test
{
protected:
    AppLinksTest()
    {
        // Records onLink calls with a string argument and nothing else, so the length of m_links
        // is the number of links delivered. Whatever the call, the answer is null.
        m_app.setMethodCallHandler(
            [this](QString method,
                   nlohmann::ordered_json arguments) -> QCoro::Task<nlohmann::ordered_json> {
                if (method == u"onLink" && arguments.is_string())
                    m_links.push_back(QString::fromStdString(arguments.get<std::string>()));
                co_return nlohmann::ordered_json();
            });
    }

    // Hands link over from another thread, as the second program would, while this one
    // serves; whether it was taken.
    bool handOver(const std::string &link)
    {
        // Atomic because this thread polls it while the other one sets it. The plain taken needs
        // no such care: it is read after join.
        std::atomic<bool> done = false;
        bool taken = false;
        std::thread second([&] {
            taken = host::handOverLink(link, m_path.toStdString());
            done = true;
        });
        // Waiting has to come before join. The plugin is served by this thread, and a thread
        // blocked in join could not answer the socket that the second one is talking to.
        const bool ended = test::waitUntil([&] { return done.load(); });
        second.join();
        EXPECT_TRUE(ended);
        // The condition is never true, so this lasts the full 20 ms and gives a delivery that is
        // still under way time to show up in m_links.
        test::waitUntil([] { return false; }, std::chrono::milliseconds(20));
        return taken;
    }

    // The order of these members matters: m_path is made from m_folder, and m_app is bound to
    // m_messenger, so each must follow the one it uses.
    QTemporaryDir m_folder;
    QString m_path = m_folder.filePath(QStringLiteral("links"));
    engine::Messenger m_messenger;
    engine::MethodChannel m_app{QString::fromLatin1(channels::kAppLinks), engine::ChannelSide::App,
                                m_messenger};
    QStringList m_links;
};

TEST_F(AppLinksTest, TheRunningProgramTakesTheLinkOfASecondLaunchOnASocketOfTheUsersOwn)
{
    EXPECT_FALSE(handOver("https://vorna.com.np/o/a1"));  // nobody listens: start normally
    plugins::AppLinksPlugin plugin(m_messenger, m_path);
    ASSERT_TRUE(test::waitUntil([&] { return plugin.isListening(); }));
    // Masks out the owner's bits and compares the rest with the empty set, so one group or other
    // bit is enough to fail.
    EXPECT_EQ(QFileInfo(m_path).permissions() & (QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                                 QFileDevice::ReadOther | QFileDevice::WriteOther),
              QFileDevice::Permissions());

    EXPECT_TRUE(handOver("https://vorna.com.np/o/a1"));
    EXPECT_TRUE(handOver("tel:+9779800000000"));
    ASSERT_TRUE(test::waitUntil([&] { return m_links.size() == 2; }));
    EXPECT_EQ(m_links, (QStringList{QStringLiteral("https://vorna.com.np/o/a1"),
                                    QStringLiteral("tel:+9779800000000")}));

    // Longer than any link, or more than one line: not sent.
    EXPECT_FALSE(handOver("https://vorna.com.np/o/" + std::string(app_links::kMaxLinkBytes, 'a')));
    EXPECT_FALSE(handOver("https://vorna.com.np/o/a\nhttps://vorna.com.np/o/b"));
    // A peer that sends more than a link without an end is cut off and delivers nothing.
    QLocalSocket flood;
    flood.connectToServer(m_path);
    ASSERT_TRUE(flood.waitForConnected(5000));
    flood.write(QByteArray(qsizetype(app_links::kMaxLinkBytes) + 10, 'x'));
    flood.flush();
    test::waitUntil([&] { return flood.state() != QLocalSocket::ConnectedState; },
                    std::chrono::seconds(5));
    // Still the two from above: neither the refused links nor the flood added one.
    EXPECT_EQ(m_links.size(), 2);
}

TEST(LinkArgumentTest, TheFirstArgumentWithASchemeIsTheLink)
{
    const struct
    {
        std::vector<std::string> arguments;
        std::optional<std::string> link;
    } cases[] = {
        {{}, std::nullopt},
        {{"--verbose"}, std::nullopt},
        {{"/o/a1"}, std::nullopt},
        {{"-x", "https://vorna.com.np/o/a1", "tel:1"}, "https://vorna.com.np/o/a1"},
        {{"tel:+977"}, "tel:+977"},
        {{":nothing"}, std::nullopt},
        {{"1http://x"}, std::nullopt},
    };
    for (const auto &row : cases)
        EXPECT_EQ(host::linkArgument(row.arguments), row.link);
}

}  // namespace
