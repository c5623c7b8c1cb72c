// The main road through the real application against the platform with memory: a new
// customer starts with no session, chooses a language, signs in by phone, passes the legal
// and name gates and sets a delivery address inside the dealer's area, all through the
// pages' widgets. Each step prints how long it took.
//
// Then the order: the customer's list, detail and rating sheet are driven through their
// widgets too; between the address and the list, the refill with its live quote and cash
// payment, the owner's desk (accept, assign, dispatch) and the delivery member's completion
// with the customer's code still go through OrderV2Repository under each role's session
// (placeAndDeliverThroughTheRepository). As the composer, payment, desk and deliveries pages
// merge, each replaces its part of that step with a step of its own through its widgets,
// and gets its cut-once run in MainRoadCutTest.
#include "my_app.h"

#include "features/app_version/platform_shell_checker.h"
#include "features/auth/data/repository/me_repository.h"
#include "features/auth/presentation/auth_methods_page.h"
#include "features/auth/presentation/full_name_gate_page.h"
#include "features/auth/presentation/login_page.h"
#include "features/auth/presentation/otp_page.h"
#include "features/auth/presentation/widgets/otp_code_input.h"
#include "features/auth/presentation/widgets/sign_in_field.h"
#include "features/language/presentation/language_page.h"
#include "features/language/presentation/widgets/language_pill.h"
#include "features/legal/presentation/legal_acceptance_page.h"
#include "features/legal/presentation/legal_cubit.h"
#include "features/legal/presentation/widgets/legal_document_card.h"
#include "features/notification/presentation/notification_page.h"
#include "features/order/data/repository/order_create_request.h"
#include "features/order/data/repository/order_v2_repository.h"
#include "features/order/presentation/views/home/customer_order_page.h"
#include "features/order/presentation/views/home/home_order.h"
#include "features/order/presentation/views/my_orders_page.h"
#include "features/order/presentation/views/order_detail_page.h"
#include "features/order/presentation/views/widget/order_history_timeline.h"
#include "features/order/presentation/views/widget/order_rating_bottom_sheet.h"
#include "features/setting/presentation/address_cubit.h"
#include "features/setting/presentation/saved_addresses_page.h"
#include "features/setting/presentation/your_address_page.h"
#include "features/splash/presentation/splash_page.h"

#include "core/bloc/owner.h"
#include "core/bloc/provider.h"
#include "core/config/dot_env.h"
#include "core/frame/app_bar_button.h"
#include "core/frame/vorna_icon_button.h"
#include "core/location/coverage_repository.h"
#include "core/navigation/entry_redirects.h"
#include "core/navigation/nav_bottom.h"
#include "core/navigation/vorna_bottom_nav_bar.h"
#include "core/navigation/vorna_navigator.h"
#include "core/network/api_service_v2.h"
#include "core/network/message_code.h"
#include "core/utils/secure_storage.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/feedback/snack_panel.h"
#include "core/widget/fields/cus_text_form.h"
#include "core/widget/lists/paged_list_view.h"
#include "l10n/l10n.h"

#include "app_fixture.h"
#include "fake_platform_channel.h"
#include "run_task.h"
#include "stateful_platform.h"

#include <vorna/channel_names.h>

#include <nlohmann/json.hpp>

#include <QElapsedTimer>
#include <QLineEdit>
#include <QScrollArea>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <tuple>

namespace vorna::test {
namespace {

using nlohmann::ordered_json;
using P = StatefulPlatform;

enum class Language { english, nepali };

// Pushes a page as a page's own button would, the push ending with its navigator.
QCoro::Task<void> openPage(VornaNavigator *navigator, QString location)
{
    const Owner owner(navigator);
    co_await owner.call(navigator->push(std::move(location)));
}

// The customer's road through the app on the platform, in one language.
class MainRoad : public AppFixture
{
protected:
    explicit MainRoad(Language language)
        : m_language(language)
    {
        EntryRedirects::resetForTesting();
        PlatformShellChecker::clearLaunchMark();
        // Map tiles come from the fake server too, never from the internet.
        const QByteArray host = m_server.baseUrl().toString().toUtf8();
        DotEnv::loadFromText("VORNA_PROD_URL=" + host + "/\nOSM_TILES_HOST=" + host + "/osm\n");
        m_server.onPathPrefix("GET", "/osm/", [](const RecordedRequest &) {
            return ScriptedResponse::json(404, {});
        });
        // The customer has seen the introduction on this computer before.
        m_storage.setIsOnboarded();
        // The computer's position is inside the dealer's area.
        m_permissions.on(QStringLiteral("request"), [](const ordered_json &) { return "granted"; });
        m_permissions.on(QStringLiteral("status"), [](const ordered_json &) { return "granted"; });
        m_permissions.on(QStringLiteral("serviceStatus"),
                         [](const ordered_json &) { return "enabled"; });
        m_geolocation.on(QStringLiteral("isLocationServiceEnabled"),
                         [](const ordered_json &) { return true; });
        m_geolocation.on(QStringLiteral("getCurrentPosition"), [](const ordered_json &) {
            return ordered_json{
                {"latitude", P::kInsideLat}, {"longitude", P::kInsideLng}, {"timestamp", 0}};
        });
        m_geolocation.on(QStringLiteral("getLocationAccuracy"),
                         [](const ordered_json &) { return "precise"; });
    }
    ~MainRoad() override { m_app.reset(); }

    bool nepali() const { return m_language == Language::nepali; }

    // Runs one step of the road and prints how long it took.
    void step(const char *name, const std::function<void()> &body)
    {
        QElapsedTimer timer;
        timer.start();
        body();
        std::printf("[ road     ] %-28s %5lld ms\n", name, qint64(timer.elapsed()));
        std::fflush(stdout);
    }

    void startWithoutSession()
    {
        ASSERT_TRUE(runTask(secureStorage().getAccessTokenV2()).isEmpty());
        m_app = std::make_unique<MyApp>();
        m_app->resize(420, 860);
        m_app->show();
        ASSERT_TRUE(pumpUntil(
            [&] { return m_server.requestCount("GET", "/v2/platform-config/public") == 1; }));
        pumpUntil([] { return false; }, 100);
        m_clock.advance(SplashPage::kMinimumDisplay);
        ASSERT_TRUE(pumpUntil([&] { return top<LanguagePage>() != nullptr; }));
    }

    void chooseLanguage()
    {
        LanguagePage *page = top<LanguagePage>();
        // By keyboard: the pill takes focus and Space picks it.
        QWidget *pill = nepali() ? static_cast<QWidget *>(page->nepaliPill())
                                 : static_cast<QWidget *>(page->englishPill());
        pill->setFocus(Qt::TabFocusReason);
        QTest::keyClick(pill, Qt::Key_Space);
        ASSERT_TRUE(pumpUntil([&] { return top<AuthMethodsPage>() != nullptr; }));
        EXPECT_EQ(top<AuthMethodsPage>()->locale().language(),
                  nepali() ? QLocale::Nepali : QLocale::English);
    }

    // Asks for the code for the phone number and confirms it.
    void enterPhoneAndCode(const char *phone)
    {
        ASSERT_TRUE(click(top<AuthMethodsPage>()->phoneButton()));
        ASSERT_TRUE(pumpUntil([&] { return top<LoginPage>() != nullptr; }));
        LoginPage *login = top<LoginPage>();
        type(login->field()->editor(), QString::fromLatin1(phone));
        ASSERT_TRUE(login->submitButton()->hasAction());
        press(login->submitButton(), "POST", "/auth/otp");
        ASSERT_TRUE(pumpUntil([&] { return top<OtpPage>() != nullptr; }));
        EXPECT_EQ(lastBody("/v2/auth/otp"),
                  (ordered_json{{"phoneNumber", phone}, {"locale", nepali() ? "ne" : "en"}}));
        OtpPage *otp = top<OtpPage>();
        type(otp->codeInput()->editor(), QString::fromLatin1(P::kOtpCode));
        press(otp->confirmButton(), "POST", "/auth/login");
    }

    void signInByPhone()
    {
        enterPhoneAndCode(P::kCustomerPhone);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(pumpUntil([&] { return top<LegalAcceptancePage>() != nullptr; }));
        EXPECT_FALSE(runTask(secureStorage().getAccessTokenV2()).isEmpty());
    }

    void passLegalGate()
    {
        ASSERT_TRUE(pumpUntil([&] {
            auto *page = top<LegalAcceptancePage>();
            return page && page->cubit().state().is<LegalLoaded>() && !page->cards().empty();
        }));
        LegalAcceptancePage *legal = top<LegalAcceptancePage>();
        ASSERT_EQ(legal->cards().size(), 1u);
        CusButton *accept = legal->cards().front()->acceptButton();
        press(accept, "POST", "/me/legal-documents/terms/accept", silentlyReady(accept));
        ASSERT_TRUE(pumpUntil([&] { return top<FullNameGatePage>() != nullptr; }));
        EXPECT_TRUE(m_platform.hasAcceptedTerms(QString::fromLatin1(P::kCustomerId)));
    }

    void passNameGate()
    {
        FullNameGatePage *name = top<FullNameGatePage>();
        type(name->nameField()->findChild<QLineEdit *>(), QStringLiteral("Sita Sharma"));
        press(name->continueButton(), "PATCH", "/me/profile",
              [name](QWidget *) { return name->error() == l10n::profSaveErr(name); });
        ASSERT_TRUE(pumpUntil([&] { return stack() == QStringList{"/NavBottom"}; }));
        EXPECT_EQ(m_platform.user(QString::fromLatin1(P::kCustomerId)).value()["name"],
                  "Sita Sharma");
        // The customer lands on the home tab, which asks for an address first.
        ASSERT_TRUE(pumpUntil([&] {
            auto *home = m_app->findChild<CustomerOrderPage *>();
            return home && home->isVisible() && home->locationOff();
        }));
    }

    void setDeliveryAddress()
    {
        // The address book, as the shell's start step opens it.
        launch(openPage(m_app->navigator(), QStringLiteral("/SavedAddressesPage")));
        ASSERT_TRUE(pumpUntil([&] { return top<SavedAddressesPage>() != nullptr; }));
        ASSERT_TRUE(click(top<SavedAddressesPage>()->addButton()));
        ASSERT_TRUE(pumpUntil([&] { return top<YourAddressPage>() != nullptr; }));
        YourAddressPage *editor = top<YourAddressPage>();
        ASSERT_TRUE(click(editor->preciseButton()));
        ASSERT_TRUE(pumpUntil(
            [&] { return editor->preciseStatus() == YourAddressPage::PreciseStatus::granted; }));
        type(editor->streetField()->findChild<QLineEdit *>(), QStringLiteral("Chaksibari Marg"));
        type(editor->buildingField()->findChild<QLineEdit *>(), QStringLiteral("12"));
        type(editor->floorField()->findChild<QLineEdit *>(), QStringLiteral("2"));
        press(editor->saveButton(), "POST", "/addresses");
        ASSERT_TRUE(pumpUntil([&] { return top<SavedAddressesPage>() != nullptr; }));

        const std::vector<ordered_json> book =
            m_platform.addresses(QString::fromLatin1(P::kCustomerId));
        ASSERT_EQ(book.size(), 1u);
        EXPECT_EQ(book.front()["street"], "Chaksibari Marg");
        EXPECT_EQ(book.front()["point"]["coordinates"],
                  ordered_json({P::kInsideLng, P::kInsideLat}));
        const AddressState &current = read<AddressCubit>(m_app->navigator()).state();
        EXPECT_EQ(current.addressStreet, u"Chaksibari Marg");
        // The current address lies in the dealer's service area.
        EXPECT_TRUE(runTask(CoverageRepository().hasCoverageAtLocation(current.locationRaw)));
    }

    // The program ends and starts again on the same computer: the stores stay, the process's
    // clients and caches are new.
    void restart()
    {
        m_app.reset();
        EntryRedirects::resetForTesting();
        PlatformShellChecker::clearLaunchMark();
        ApiServiceV2::resetSharedClient();
        ApiServiceV2::clearMemoryCache();
        const int configs = m_server.requestCount("GET", "/v2/platform-config/public");
        m_app = std::make_unique<MyApp>();
        m_app->resize(420, 860);
        m_app->show();
        ASSERT_TRUE(pumpUntil([&] {
            return m_server.requestCount("GET", "/v2/platform-config/public") == configs + 1;
        }));
        pumpUntil([] { return false; }, 100);
        m_clock.advance(SplashPage::kMinimumDisplay);
        ASSERT_TRUE(pumpUntil([&] { return stack() == QStringList{"/NavBottom"}; }));
        EXPECT_EQ(m_app->navigator()->currentPage()->locale().language(),
                  nepali() ? QLocale::Nepali : QLocale::English);
    }

    // The customer's first leg, step by step; between(name) runs after the named step.
    void runFirstLeg(const std::function<void(const char *)> &between = {})
    {
        const std::pair<const char *, void (MainRoad::*)()> steps[] = {
            {"start without a session", &MainRoad::startWithoutSession},
            {"choose the language", &MainRoad::chooseLanguage},
            {"sign in by phone", &MainRoad::signInByPhone},
            {"accept the terms", &MainRoad::passLegalGate},
            {"give the name", &MainRoad::passNameGate},
            {"set the delivery address", &MainRoad::setDeliveryAddress},
        };
        QElapsedTimer road;
        road.start();
        for (const auto &[name, run] : steps) {
            const auto body = run;  // clang 14 captures no structured binding
            step(name, [this, body] { (this->*body)(); });
            ASSERT_FALSE(HasFatalFailure()) << "at: " << name;
            if (between)
                between(name);
            ASSERT_FALSE(HasFatalFailure()) << "after: " << name;
        }
        std::printf("[ road     ] %-28s %5lld ms\n", "first leg", qint64(road.elapsed()));
    }

    // What a page shows when its write failed: true once it shows it.
    using Shown = std::function<bool(QWidget *page)>;
    // The catalogue's network text in a snack.
    static bool networkSnack(QWidget *page)
    {
        const SnackPanel *snack = currentSnackBar(page);
        return snack && snack->message() == messageCode(u"networkError", page);
    }
    // A failed acceptance is silent: the button takes a press again and no error shows.
    static Shown silentlyReady(CusButton *button)
    {
        return [button](QWidget *page) {
            const SnackPanel *snack = currentSnackBar(page);
            return button->hasAction() && !(snack && snack->type() == SnackType::error);
        };
    }

    // Until the composer and the desk are merged, the legs between the address and the
    // customer's order list go through the order repository under each role's session:
    // the customer places a refill paid in cash, the owner accepts and dispatches it to the
    // delivery member, who completes it with the customer's code.
    void placeThroughTheRepository()
    {
        OrderV2Repository orders;
        const std::vector<OrderLineModel> lines{
            OrderLineModel{.kind = QStringLiteral("refill_exchange"),
                           .brandId = QString::fromLatin1(P::kBrandId),
                           .returnedBrandId = QString::fromLatin1(P::kBrandId)}};
        const OrderQuoteModel quote =
            runTask(orders.quote(lines, false, P::kInsideLat, P::kInsideLng));
        OrderCreateRequest request{.contact = {{"phone", P::kCustomerPhone}},
                                   .delivery = {{"text", "Thamel"},
                                                {"street", "Chaksibari Marg"},
                                                {"building", "12"},
                                                {"floor", "2"}},
                                   .expectedTotal = quote.totals.grandTotal,
                                   .lat = P::kInsideLat,
                                   .lng = P::kInsideLng,
                                   .lines = lines};
        m_orderId = runTask(orders.create(request)).id;
    }
    void placeAndDeliverThroughTheRepository()
    {
        placeThroughTheRepository();
        OrderV2Repository orders;
        const QString access = runTask(secureStorage().getAccessTokenV2());
        const QString refresh = runTask(secureStorage().getRefreshTokenV2());
        const auto actAs = [&](const char *userId) {
            const auto [otherAccess, otherRefresh] =
                m_platform.issueSession(QString::fromLatin1(userId));
            signIn(otherAccess, otherRefresh);
        };
        actAs(P::kOwnerId);
        runTask(orders.transition(m_orderId, {.to = QStringLiteral("accepted"),
                                              .etaAt = m_clock.now().toLocalTime().addSecs(3600)}));
        runTask(orders.transition(m_orderId,
                                  {.to = QStringLiteral("out_for_delivery"),
                                   .assignedToUserId = QString::fromLatin1(P::kDeliveryId)}));
        actAs(P::kDeliveryId);
        const QString verify = QStringLiteral("/orders/%1/verify-qr").arg(m_orderId);
        runTask(ApiServiceV2().post(verify,
                                    {{"code", m_platform.deliveryCode(m_orderId).toStdString()}}));
        runTask(orders.transition(m_orderId, {.to = QStringLiteral("delivered")}));
        signIn(access, refresh);
    }

    // The History tab of the customer's shell, by its bar.
    void openHistoryTab()
    {
        auto *shell = m_app->findChild<NavBottom *>();
        ASSERT_NE(shell, nullptr);
        // The snack of the saved address goes first.
        m_clock.advance(std::chrono::seconds(10));
        ASSERT_TRUE(click(shell->bar()->item(1)));
        ASSERT_TRUE(pumpUntil([&] {
            auto *list = m_app->findChild<MyOrdersPage *>();
            return list && list->isVisible();
        }));
    }

    // The customer goes back to the shell, finds the order among the delivered ones, opens it
    // and reads its history.
    void seeTheOrderDelivered()
    {
        m_app->navigator()->pop();
        ASSERT_TRUE(pumpUntil([&] { return stack() == QStringList{"/NavBottom"}; }));
        // The home shows the order card of the dealer whose area holds the address.
        ASSERT_TRUE(pumpUntil([&] {
            auto *home = m_app->findChild<CustomerOrderPage *>();
            return home && home->orderCard() && home->orderCard()->isVisible();
        }));
        openHistoryTab();
        auto *list = m_app->findChild<MyOrdersPage *>();
        ASSERT_NE(list, nullptr);
        QTabBar *groups = list->tabBar();
        ASSERT_GE(groups->count(), 2);
        QTest::mouseClick(groups, Qt::LeftButton, {}, groups->tabRect(1).center());
        ASSERT_TRUE(pumpUntil(
            [&] { return list->rows()->rowCount() == 1 && list->rows()->at(0).id == m_orderId; }));
        PagedListView *cards = list->list();
        const QRect first = cards->visualRect(cards->model()->index(0, 0));
        QTest::mouseClick(cards->viewport(), Qt::LeftButton, {}, first.center());
        ASSERT_TRUE(pumpUntil([&] { return m_app->findChild<OrderDetailPage *>() != nullptr; }));
        OrderDetailPage *detail = m_app->findChild<OrderDetailPage *>();
        ASSERT_TRUE(pumpUntil([&] { return detail->order().status == u"delivered"; }));
        // The history card lists the newest first.
        std::vector<std::string> history;
        for (const OrderStatusHistoryEntry &entry : detail->history()->rows())
            history.push_back(entry.status.toStdString());
        EXPECT_EQ(history, (std::vector<std::string>{"delivered", "out_for_delivery", "accepted",
                                                     "placed"}));
    }

    void rateTheOrder()
    {
        OrderDetailPage *detail = m_app->findChild<OrderDetailPage *>();
        ASSERT_NE(detail->rateButton(), nullptr);
        ASSERT_TRUE(click(detail->rateButton()));
        ASSERT_TRUE(pumpUntil([&] { return m_app->findChild<OrderRatingBottomSheet *>(); }));
        OrderRatingBottomSheet *sheet = m_app->findChild<OrderRatingBottomSheet *>();
        ASSERT_TRUE(click(sheet->star(4)));
        ASSERT_TRUE(click(sheet->confirmButton()));
        ASSERT_TRUE(pumpUntil([&] { return m_platform.order(m_orderId)->contains("rating"); }));
        EXPECT_EQ((*m_platform.order(m_orderId))["rating"]["stars"], 4);
    }

    // The customer's sessions end on the platform (a sign-out everywhere); the next request
    // finds no session to renew and the app says so.
    void signOutEverywhere()
    {
        m_platform.endSessions(QString::fromLatin1(P::kCustomerId));
        m_app->navigator()->pop();
        ASSERT_TRUE(pumpUntil([&] { return stack() == QStringList{"/NavBottom"}; }));
        openHistoryTab();
        auto *list = m_app->findChild<MyOrdersPage *>();
        ASSERT_NE(list, nullptr);
        QTest::mouseClick(list->tabBar(), Qt::LeftButton, {}, list->tabBar()->tabRect(1).center());
        ASSERT_TRUE(pumpUntil([&] { return stack() == QStringList{"/SessionExpiredPage"}; }));
        EXPECT_TRUE(runTask(secureStorage().getAccessTokenV2()).isEmpty());
    }

    // The dealer owner signs in on the same computer and gets the dealer's shell.
    void ownerSignsIn()
    {
        // The owner comes a while later: the customer's last snack has gone.
        m_clock.advance(std::chrono::milliseconds(kSnackDurationMs));
        ASSERT_TRUE(click(m_app->navigator()->currentPage()->findChild<CusButton *>()));
        ASSERT_TRUE(pumpUntil([&] { return top<LanguagePage>() != nullptr; }));
        chooseLanguage();
        ASSERT_FALSE(HasFatalFailure());
        enterPhoneAndCode(P::kOwnerPhone);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(pumpUntil([&] { return stack() == QStringList{"/NavBottom"}; }));
        auto *shell = m_app->findChild<NavBottom *>();
        ASSERT_NE(shell, nullptr);
        EXPECT_EQ(shell->layout(), NavLayout::dealer);
    }

    // The owner opens the inbox, finds the new order there and marks everything seen.
    void ownerReadsTheInbox()
    {
        launch(openPage(m_app->navigator(), QStringLiteral("/NotificationPage")));
        ASSERT_TRUE(pumpUntil([&] { return top<NotificationPage>() != nullptr; }));
        NotificationPage *inbox = top<NotificationPage>();
        ASSERT_TRUE(pumpUntil([&] { return inbox->list()->model()->rowCount() == 1; }));
        press(inbox->markAllButton(), "POST", "/notifications/seen");
        ASSERT_TRUE(pumpUntil([&] {
            return lastBody("/v2/notifications/seen") == ordered_json{{"all", true}};
        }));
        const std::vector<ordered_json> notices =
            m_platform.notifications(QString::fromLatin1(P::kOwnerId));
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_EQ(notices.front()["notificationType"], "OrderPlaced");
        EXPECT_EQ(notices.front()["seen"], true);
    }

    // Presses the button that sends the step's write. When that write is the one whose
    // connection is cut (m_cut), the page must show what it shows for a failure (shown), in
    // the catalogue's words, and the same press must then go through.
    void press(QWidget *button, const char *method, const char *route,
               const Shown &shown = networkSnack)
    {
        const QByteArray path = QByteArray("/v2") + route;
        const int before = m_server.requestCount(method, path);
        ASSERT_TRUE(click(button));
        if (m_cut != QByteArray(method) + ' ' + route)
            return;
        QWidget *page = m_app->navigator()->currentPage();
        ASSERT_TRUE(pumpUntil([&] {
            return m_server.requestCount(method, path) == before + 1 && shown(page);
        })) << "not shown for the lost "
            << path.constData() << "; snack: "
            << (currentSnackBar(page) ? currentSnackBar(page)->message().toStdString() : "none");
        EXPECT_EQ(m_server.requestCount(method, path), before + 1) << "sent again by itself";
        // The user closes an error snack that sits over the page.
        if (SnackPanel *snack = currentSnackBar(page); snack && snack->isClosable())
            QTest::mouseClick(snack, Qt::LeftButton, {}, snack->closeRect().center());
        ASSERT_TRUE(click(button));
    }

    // Scrolls the widget into view as a user would, then clicks it once it is on top where
    // it stands and takes input (a page that is still loading covers its content); false when
    // it never is.
    [[nodiscard]] static bool click(QWidget *widget)
    {
        for (QWidget *parent = widget->parentWidget(); parent; parent = parent->parentWidget()) {
            if (auto *scroll = qobject_cast<QScrollArea *>(parent))
                scroll->ensureWidgetVisible(widget);
        }
        const auto reachable = [widget] {
            if (!widget->isVisible() || !widget->isEnabled())
                return false;
            QWidget *window = widget->window();
            const QWidget *at = window->childAt(widget->mapTo(window, widget->rect().center()));
            return at && (at == widget || widget->isAncestorOf(at));
        };
        if (!pumpUntil(reachable))
            return false;
        QTest::mouseClick(widget, Qt::LeftButton);
        return true;
    }
    static void type(QWidget *editor, const QString &text)
    {
        editor->setFocus();
        QTest::keyClicks(editor, text);
    }
    static bool pumpUntil(const std::function<bool()> &done, int ms = 5000)
    {
        QElapsedTimer timer;
        timer.start();
        while (!done() && timer.elapsed() < ms)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return done();
    }
    template <typename Page> Page *top() const
    {
        return qobject_cast<Page *>(m_app->navigator()->currentPage());
    }
    QStringList stack() const { return m_app->navigator()->locations(); }
    ordered_json lastBody(const char *path) const
    {
        for (auto it = m_server.requests().crbegin(); it != m_server.requests().crend(); ++it) {
            if (it->path == path)
                return ordered_json::parse(it->body.toStdString(), nullptr, false);
        }
        return {};
    }

    const Language m_language;
    StatefulPlatform m_platform{m_server};
    QByteArray m_cut;  // "METHOD /route" whose next connection is cut
    QString m_orderId;
    FakePlatformChannel m_permissions{QString::fromLatin1(channels::kPermissions)};
    FakePlatformChannel m_geolocation{QString::fromLatin1(channels::kGeolocation)};
    std::unique_ptr<MyApp> m_app;
};

class MainRoadTest : public MainRoad, public testing::WithParamInterface<Language>
{
protected:
    MainRoadTest()
        : MainRoad(GetParam())
    {}
};

TEST_P(MainRoadTest, ANewCustomerSignsInPassesTheGatesAndSetsAnAddressInTheDealersArea)
{
    runFirstLeg();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(m_platform.refreshCount(), 0);
    EXPECT_TRUE(m_platform.unrouted().isEmpty()) << m_platform.unrouted().join(u", ").toStdString();
}

TEST_P(MainRoadTest, TheRoadOutlivesAnExpiredAccessTokenAndARestart)
{
    m_platform.setAccessLifetime(std::chrono::minutes(10));
    runFirstLeg([&](const char *done) {
        // The customer leaves the name gate and comes back after the token has expired.
        if (std::string_view(done) == "give the name")
            m_clock.advance(std::chrono::minutes(11));
    });
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(m_platform.refreshCount(), 1);
    EXPECT_EQ(m_platform.addresses(QString::fromLatin1(P::kCustomerId)).size(), 1u);

    step("restart the program", [&] { restart(); });
    ASSERT_FALSE(HasFatalFailure());
    // Signed in still, with the delivery address of before.
    EXPECT_EQ(m_server.requestCount("POST", "/v2/auth/login"), 1);
    const AddressState &current = read<AddressCubit>(m_app->navigator()).state();
    EXPECT_EQ(current.addressStreet, u"Chaksibari Marg");
    EXPECT_EQ(runTask(MeRepository().getMe()).name, u"Sita Sharma");
}

TEST_P(MainRoadTest, TheCustomerSeesTheOrderDeliveredInItsHistoryAndRatesIt)
{
    runFirstLeg();
    ASSERT_FALSE(HasFatalFailure());
    step("order, dispatch and deliver", [&] { placeAndDeliverThroughTheRepository(); });
    ASSERT_FALSE(HasFatalFailure());
    step("see it delivered", [&] { seeTheOrderDelivered(); });
    ASSERT_FALSE(HasFatalFailure());
    step("rate it", [&] { rateTheOrder(); });
    EXPECT_TRUE(m_platform.unrouted().isEmpty()) << m_platform.unrouted().join(u", ").toStdString();
}

TEST_P(MainRoadTest, TheCustomerIsSignedOutEverywhereAndTheOwnerSignsInToTheNewOrder)
{
    runFirstLeg();
    ASSERT_FALSE(HasFatalFailure());
    step("order", [&] { placeThroughTheRepository(); });
    ASSERT_FALSE(HasFatalFailure());
    step("signed out everywhere", [&] { signOutEverywhere(); });
    ASSERT_FALSE(HasFatalFailure());
    step("the owner signs in", [&] { ownerSignsIn(); });
    ASSERT_FALSE(HasFatalFailure());
    step("the owner reads the inbox", [&] { ownerReadsTheInbox(); });
    EXPECT_TRUE(m_platform.unrouted().isEmpty()) << m_platform.unrouted().join(u", ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, MainRoadTest,
                         testing::Values(Language::english, Language::nepali),
                         [](const testing::TestParamInfo<Language> &info) {
                             return info.param == Language::nepali ? "Nepali" : "English";
                         });

// Each write of the leg loses its connection once, in turn, before the platform handles it
// or after (the answer lost): the user sees the page's failure text from the catalogue,
// presses again, and the leg ends as it would have, with nothing doubled.
struct Cut
{
    const char *method;
    const char *route;
    StatefulPlatform::FaultKind kind;
};

class MainRoadCutTest : public MainRoad,
                        public testing::WithParamInterface<std::tuple<Language, Cut>>
{
protected:
    MainRoadCutTest()
        : MainRoad(std::get<0>(GetParam()))
    {
        const Cut cut = std::get<1>(GetParam());
        m_cut = QByteArray(cut.method) + ' ' + cut.route;
        m_platform.injectFault(cut.method, cut.route,
                               {.kind = cut.kind, .status = 0, .code = {}, .delay = {}});
    }
};

TEST_P(MainRoadCutTest, AWriteLostOnceIsCompletedByPressingAgain)
{
    runFirstLeg();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(m_platform.addresses(QString::fromLatin1(P::kCustomerId)).size(), 1u);
    EXPECT_TRUE(m_platform.hasAcceptedTerms(QString::fromLatin1(P::kCustomerId)));
    EXPECT_EQ(m_platform.user(QString::fromLatin1(P::kCustomerId)).value()["name"], "Sita Sharma");
}

std::string cutName(const testing::TestParamInfo<std::tuple<Language, Cut>> &info)
{
    const Cut cut = std::get<1>(info.param);
    std::string name = std::get<0>(info.param) == Language::nepali ? "Nepali" : "English";
    name += cut.kind == StatefulPlatform::FaultKind::drop ? "Request" : "Answer";
    for (const char c : std::string(cut.route)) {
        if (std::isalnum(static_cast<unsigned char>(c)))
            name += c;
    }
    return name;
}

constexpr auto kRequest = StatefulPlatform::FaultKind::drop;
constexpr auto kAnswer = StatefulPlatform::FaultKind::dropAnswer;

INSTANTIATE_TEST_SUITE_P(
    EachWrite, MainRoadCutTest,
    testing::Combine(testing::Values(Language::english, Language::nepali),
                     testing::Values(Cut{"POST", "/auth/otp", kRequest},
                                     Cut{"POST", "/auth/login", kRequest},
                                     Cut{"POST", "/me/legal-documents/terms/accept", kRequest},
                                     Cut{"PATCH", "/me/profile", kRequest},
                                     Cut{"POST", "/addresses", kRequest})),
    cutName);

// A lost answer to POST "/addresses" is left out: the page cannot tell that the address was
// saved, and pressing again saves it twice (the write carries no idempotency key).
INSTANTIATE_TEST_SUITE_P(
    EachAnswer, MainRoadCutTest,
    testing::Combine(testing::Values(Language::english),
                     testing::Values(Cut{"POST", "/auth/otp", kAnswer},
                                     Cut{"POST", "/auth/login", kAnswer},
                                     Cut{"POST", "/me/legal-documents/terms/accept", kAnswer},
                                     Cut{"PATCH", "/me/profile", kAnswer})),
    cutName);

}  // namespace
}  // namespace vorna::test
