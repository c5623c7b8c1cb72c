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

#include "features/accessibility/presentation/accessibility_cubit.h"
#include "features/admin/admin_platform_routes.h"
#include "features/admin_dealers/admin_dealers_routes.h"
#include "features/admin_support/admin_support_routes.h"
#include "features/admin_content/admin_content_routes.h"
#include "features/admin_monitor/admin_monitor_routes.h"
#include "features/admin_console/admin_console_routes.h"
#include "features/admin_loyalty/admin_loyalty_routes.h"
#include "features/noc_admin/noc_admin_routes.h"
#include "features/noc_list/noc_list_routes.h"
#include "features/tv_display/tv_display_routes.h"
#include "features/agent/agent_routes.h"
#include "features/app_version/api/platform_shell_checker.h"
#include "features/auth/api/me_repository.h"
#include "features/auth/presentation/auth_methods_page.h"
#include "features/auth/presentation/full_name_gate_page.h"
#include "features/auth/presentation/login_page.h"
#include "features/auth/presentation/otp_page.h"
#include "core/widget/fields/otp_code_input.h"
#include "features/auth/presentation/widgets/sign_in_field.h"
#include "features/business/business_routes.h"
#include "features/counter_sale/counter_sale_routes.h"
#include "features/credit/dealer_credit_routes.h"
#include "features/customer_home/presentation/views/customer_order_page.h"
#include "features/customer_home/presentation/views/home_order.h"
#include "features/customers/customers_routes.h"
#include "features/day_end/day_end_routes.h"
#include "features/desk/desk_routes.h"
#include "features/desk/presentation/views/business_orders_page.h"
#include "features/desk/presentation/views/deliveries/my_deliveries_page.h"
#include "features/desk/presentation/views/desk_order_card_delegate.h"
#include "features/desk/presentation/views/desk_tab_body.h"
#include "features/desk/presentation/widgets/complete_delivery_sheet.h"
#include "features/desk/presentation/widgets/eta_picker_bottom_sheet.h"
#include "features/desk/presentation/widgets/sheet_pick_row.h"
#include "features/desk/presentation/widgets/staff_picker_bottom_sheet.h"
#include "features/insurance/business_claims_routes.h"
#include "features/language/presentation/language_page.h"
#include "features/language/presentation/widgets/language_pill.h"
#include "features/legal/presentation/legal_acceptance_page.h"
#include "features/legal/presentation/legal_cubit.h"
#include "features/legal/presentation/widgets/legal_document_card.h"
#include "features/notification/presentation/notification_page.h"
#include "features/order/api/coverage_repository_v2.h"
#include "features/order/presentation/views/my_orders_page.h"
#include "features/order/presentation/views/order_detail_page.h"
#include "features/order/presentation/views/widget/order_history_timeline.h"
#include "features/order/presentation/views/widget/order_rating_bottom_sheet.h"
#include "features/ordering/presentation/compose/customer_orderb_page.h"
#include "features/ordering/presentation/payment/payment_choice_card.h"
#include "features/ordering/presentation/payment/payment_page.h"
#include "features/ordering/presentation/placed/order_success_page.h"
#include "features/setting/presentation/address_cubit.h"
#include "features/setting/presentation/saved_addresses_page.h"
#include "features/setting/presentation/your_address_page.h"
#include "features/splash/presentation/splash_page.h"
#include "features/stock/stock_routes.h"

#include "core/bloc/media_settings.h"
#include "core/bloc/owner.h"
#include "core/bloc/provider.h"
#include "core/feature/feature_registry.h"
#include "core/feature/role_library.h"
#include "core/format/format_to_locale.h"
#include "core/frame/app_bar_button.h"
#include "core/frame/vorna_icon_button.h"
#include "core/frame/vorna_text_button.h"
#include "core/location/coverage_repository.h"
#include "core/navigation/counter_top_bar.h"
#include "core/navigation/deferred_page.h"
#include "core/navigation/entry_redirects.h"
#include "core/navigation/nav_bottom.h"
#include "core/navigation/vorna_bottom_nav_bar.h"
#include "core/navigation/vorna_navigator.h"
#include "core/navigation/vorna_road_strip.h"
#include "core/network/api_service_v2.h"
#include "core/network/message_code.h"
#include "core/notifications/notification_bell_button.h"
#include "core/utils/secure_storage.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/coach_tour/coach_tour_card.h"
#include "core/widget/coach_tour/coach_tour_overlay.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/feedback/snack_panel.h"
#include "core/widget/fields/cus_text_form.h"
#include "core/widget/kit/kit_pressable.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/lists/paged_list_view.h"
#include "core/widget/lists/row_list_model.h"
#include "l10n/l10n.h"

#include "app_fixture.h"
#include "customer_computer.h"
#include "role_libraries_linked.h"
#include "run_task.h"
#include "stateful_platform.h"

#include <nlohmann/json.hpp>

#include <QElapsedTimer>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QTabBar>
#include <QTest>
#include <QUrl>
#include <QUrlQuery>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <any>
#include <cctype>
#include <cstdio>
#include <optional>
#include <string_view>
#include <tuple>

namespace vorna::test {
namespace {

using nlohmann::ordered_json;
using P = StatefulPlatform;

enum class Language { english, nepali };

// Whether all of widget shows: inside every widget around it up to its window.
bool wholeInWindow(const QWidget *widget)
{
    if (!widget || !widget->isVisible())
        return false;
    const QRect whole(widget->mapTo(widget->window(), QPoint()), widget->size());
    for (const QWidget *around = widget->parentWidget(); around; around = around->parentWidget()) {
        if (!QRect(around->mapTo(around->window(), QPoint()), around->size()).contains(whole))
            return false;
    }
    return true;
}

// Pushes a page as a page's own button would, the push ending with its navigator.
QCoro::Task<void> openPage(VornaNavigator *navigator, QString location, std::any extra = {})
{
    const Owner owner(navigator);
    QCoro::Task<std::any> push = navigator->push(std::move(location), std::move(extra));
    co_await owner.call(std::move(push));
}

// The customer's road through the app on the platform, in one language.
class MainRoad : public AppFixture
{
protected:
    // A refill of the seeded brand: the dealer's price and its delivery charge.
    static constexpr int kRefillTotal = P::kRefillPrice + P::kDeliveryCharge;
    // The dealer's and the delivery member's shells: the desk or the deliveries, the profile.
    static constexpr int kWorkTab = 1;
    static constexpr int kStaffProfileTab = 3;

    explicit MainRoad(Language language)
        : m_language(language)
    {
        EntryRedirects::resetForTesting();
        PlatformShellChecker::clearLaunchMark();
        // The suite links the role libraries' modules: their registrations stand in for the
        // libraries' files, so that the road's pages are the ones it looks for.
        RoleLibrary::named(QStringLiteral("role_pages")).loadLinkedForTesting([](FeatureRegistry &r) {
            registerRoleLibraryLinked(QStringLiteral("role_pages"), r);
        });
        RoleLibrary::named(QStringLiteral("admin_pages")).loadLinkedForTesting([](FeatureRegistry &r) {
            registerRoleLibraryLinked(QStringLiteral("admin_pages"), r);
        });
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

    using Step = std::pair<const char *, void (MainRoad::*)()>;
    // Runs the steps in order, each timed; before(name) runs before the named step and
    // after(name) after it.
    void runSteps(std::initializer_list<Step> steps, const char *leg,
                  const std::function<void(const char *)> &before,
                  const std::function<void(const char *)> &after = {})
    {
        QElapsedTimer road;
        road.start();
        for (const auto &[name, run] : steps) {
            if (before)
                before(name);
            ASSERT_FALSE(HasFatalFailure()) << "before: " << name;
            const auto body = run;  // clang 14 captures no structured binding
            if (m_brokenStep == name) {
                // The step broken on purpose: its failures are kept, and the road ends there.
                const testing::ScopedFakeTestPartResultReporter reporter(
                    testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD,
                    &m_brokenFailures);
                step(name, [this, body] { (this->*body)(); });
                return;
            }
            step(name, [this, body] { (this->*body)(); });
            ASSERT_FALSE(HasFatalFailure())
                << "at: " << name << "; last out of reach: " << m_unreachable.constData();
            if (after)
                after(name);
            ASSERT_FALSE(HasFatalFailure()) << "after: " << name;
        }
        std::printf("[ road     ] %-28s %5lld ms\n", leg, qint64(road.elapsed()));
    }

    // The customer's first leg, step by step; between(name) runs after the named step.
    void runFirstLeg(const std::function<void(const char *)> &between = {})
    {
        runSteps(
            {
                {"start without a session", &MainRoad::startWithoutSession},
                {"choose the language", &MainRoad::chooseLanguage},
                {"sign in by phone", &MainRoad::signInByPhone},
                {"accept the terms", &MainRoad::passLegalGate},
                {"give the name", &MainRoad::passNameGate},
                {"set the delivery address", &MainRoad::setDeliveryAddress},
            },
            "first leg", {}, between);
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

    // Opens the composer for a refill at the current address, as the customer home does once
    // the coverage there is known (the home is not built yet), and waits for the live quote.
    void composeRefill()
    {
        const AddressState &current = read<AddressCubit>(m_app->navigator()).state();
        const CoverageModel coverage =
            runTask(CoverageRepositoryV2().getCoverage(P::kInsideLat, P::kInsideLng));
        ASSERT_TRUE(coverage.dealer.has_value());
        ASSERT_EQ(coverage.dealer->id, QString::fromLatin1(P::kDealerId));
        QUrlQuery query;
        query.addQueryItem(QStringLiteral("exchange"), QStringLiteral("true"));
        query.addQueryItem(QStringLiteral("location"), current.location);
        query.addQueryItem(QStringLiteral("locationRaw"), current.locationRaw);
        launch(openPage(m_app->navigator(),
                        QStringLiteral("/CustomerOrderbPage?") + query.toString(QUrl::FullyEncoded),
                        coverage));
        ASSERT_TRUE(pumpUntil([&] { return top<CustomerOrderbPage>() != nullptr; }));
        CustomerOrderbPage *composer = top<CustomerOrderbPage>();
        // The dealer sells full cylinders only: the refill of the first brand is quoted at once.
        const QString total = npr(composer, double(kRefillTotal));
        ASSERT_TRUE(pumpUntil([&] { return composer->quoteTexts().contains(total); }))
            << composer->quoteTexts().join(u'|').toStdString();
        EXPECT_EQ(composer->kind(), u"refill_exchange");
        EXPECT_EQ(lastBody("/v2/orders/quote")["lines"],
                  (ordered_json::array({{{"kind", "refill_exchange"},
                                         {"brandId", P::kBrandId},
                                         {"qty", 1},
                                         {"returnedBrandId", P::kBrandId}}})));
        ASSERT_TRUE(click(composer->continueButton()));
        ASSERT_TRUE(pumpUntil([&] { return top<PaymentPage>() != nullptr; }));
    }

    // Cash on delivery, confirmed once: the placed page shows the new order's number.
    void payCash()
    {
        PaymentPage *payment = top<PaymentPage>();
        ASSERT_TRUE(pumpUntil([&] { return !payment->checkingPayLater(); }));
        EXPECT_EQ(payment->totalText()->text(), npr(payment, double(kRefillTotal)));
        ASSERT_TRUE(click(payment->cashCard()));
        EXPECT_EQ(payment->paymentMethod(), u"cash");
        // A lost create is read back: the order placed meanwhile opens its page, one that
        // never arrived asks for Confirm again.
        const auto notDone = [payment](QWidget *) {
            return payment->errorText()->isVisible() &&
                   payment->errorText()->text() == messageCode(u"writeNotDone", payment) &&
                   payment->confirmButton()->hasAction();
        };
        press(payment->confirmButton(), "POST", "/orders", notDone,
              [this] { return top<OrderSuccessPage>() != nullptr; });
        ASSERT_TRUE(pumpUntil([&] { return top<OrderSuccessPage>() != nullptr; }));
        const std::vector<ordered_json> orders = m_platform.orders();
        ASSERT_EQ(orders.size(), 1u) << "the order was created more than once";
        const ordered_json &order = orders.front();
        m_orderId = QString::fromStdString(order["_id"].get<std::string>());
        EXPECT_EQ(order["status"], "placed");
        EXPECT_EQ(order["payment"]["method"], "cash");
        EXPECT_EQ(order["totals"]["grandTotal"], kRefillTotal);
        EXPECT_EQ(order["delivery"]["street"], "Chaksibari Marg");
        const auto *placed = top<OrderSuccessPage>();
        ASSERT_NE(placed->orderBadge(), nullptr);
        EXPECT_TRUE(placed->orderBadge()->isVisible());
    }

    // In the wide window, the customer's orders keep a whole top bar, its bell inside it,
    // with the road strip under it while the order is on its way.
    void seeTheRoadUnderAWholeTopBar()
    {
        m_app->resize(1280, 720);
        auto *placed = top<OrderSuccessPage>();
        ASSERT_NE(placed, nullptr);
        ASSERT_TRUE(click(placed->historyButton()));
        CounterTopBar *bar = nullptr;
        ASSERT_TRUE(pumpUntil([&] {
            auto *list = m_app->findChild<MyOrdersPage *>();
            bar = m_app->findChild<CounterTopBar *>();
            return list && list->isVisible() && bar && bar->isVisible() && bar->roadStrip() &&
                   bar->roadStrip()->isVisible();
        }));
        pumpUntil([&] { return bar->height() >= bar->sizeHint().height(); });
        EXPECT_GE(bar->height(), bar->sizeHint().height());
        const QRect strip = bar->roadStrip()->geometry();
        const QList<NotificationBellButton *> bells = bar->findChildren<NotificationBellButton *>();
        ASSERT_EQ(bells.size(), 1);
        const QRect bell(bells.front()->mapTo(bar, QPoint()), bells.front()->size());
        EXPECT_GE(bell.height(), bells.front()->sizeHint().height());
        EXPECT_TRUE(bar->rect().contains(bell));
        EXPECT_LE(bell.bottom(), strip.top());
    }

    // In the wide window, with the History tab showing, the customer taps a notice that leads
    // home in the inbox the bell opens: the one shell shows its first tab.
    void openANoticeThatLeadsHome()
    {
        m_clock.advance(std::chrono::minutes(1));
        m_platform.sendNotice(QString::fromLatin1(P::kCustomerId), QStringLiteral("AreaAvailable"),
                              QStringLiteral("We now deliver in your area"));
        m_app->resize(1280, 720);
        NavBottom::showTab(1);
        NotificationBellButton *bell = nullptr;
        ASSERT_TRUE(pumpUntil([&] {
            for (NotificationBellButton *button : m_app->findChildren<NotificationBellButton *>()) {
                if (button->isVisible() && !m_app->navigator()->isAncestorOf(button))
                    bell = button;
            }
            return bell != nullptr && NavBottom::activeTab().value() == 1;
        }));
        ASSERT_TRUE(click(bell));
        ASSERT_TRUE(pumpUntil([&] { return top<NotificationPage>() != nullptr; }));
        PagedListView *notices = top<NotificationPage>()->list();
        int notice = -1;
        ASSERT_TRUE(pumpUntil([&] {
            for (int row = 0; row < notices->model()->rowCount(); ++row) {
                const QModelIndex index = notices->model()->index(row, 0);
                if (index.data(Qt::DisplayRole).toString().contains(u"deliver in your area"))
                    notice = row;
            }
            return notice >= 0;
        }));
        const QRect tile = notices->visualRect(notices->model()->index(notice, 0));
        QTest::mouseClick(notices->viewport(), Qt::LeftButton, {}, tile.center());
        ASSERT_TRUE(pumpUntil([&] {
            return stack().size() == 1 && QUrl(stack().front()).path() == u"/NavBottom";
        })) << stack().join(u", ").toStdString();
        EXPECT_TRUE(pumpUntil([&] { return NavBottom::activeTab().value() == 0; }));
        EXPECT_EQ(m_app->findChildren<NavBottom *>().size(), 1);
    }

    // The user's sessions end on the platform (a sign-out everywhere); the request that the
    // click sends finds no session to renew and the app says so.
    void signOutEverywhere(const char *userId, const std::function<QWidget *()> &button)
    {
        m_platform.endSessions(QString::fromLatin1(userId));
        // A request of the page's own may find the session gone before the click does.
        bool clicked = false;
        const void *waitedFor = nullptr;
        ASSERT_TRUE(pumpUntil([&] {
            if (stack() == QStringList{"/SessionExpiredPage"})
                return true;
            if (!clicked && button())
                clicked = clickIfReachable(button(), waitedFor);
            return false;
        }));
        EXPECT_TRUE(runTask(secureStorage().getAccessTokenV2()).isEmpty());
    }
    // From the placed page to the order history, signed out on the way.
    void customerSignsOut()
    {
        OrderSuccessPage *placed = top<OrderSuccessPage>();
        signOutEverywhere(P::kCustomerId, [placed] { return placed->historyButton(); });
    }
    // From the shell of a dealer's user to the profile tab, signed out on the way.
    void staffSignsOut(const char *userId)
    {
        signOutEverywhere(userId, [this]() -> QWidget * {
            auto *shell = m_app->findChild<NavBottom *>();
            return shell ? shell->bar()->item(kStaffProfileTab) : nullptr;
        });
    }

    // The next user signs in on the same computer and gets the shell of the role.
    void signInAgain(const char *phone, NavLayout layout)
    {
        ASSERT_TRUE(click(m_app->navigator()->currentPage()->findChild<CusButton *>()));
        ASSERT_TRUE(pumpUntil([&] { return top<LanguagePage>() != nullptr; }));
        chooseLanguage();
        ASSERT_FALSE(HasFatalFailure());
        enterPhoneAndCode(phone);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(pumpUntil([&] { return stack() == QStringList{"/NavBottom"}; }));
        auto *shell = m_app->findChild<NavBottom *>();
        ASSERT_NE(shell, nullptr);
        EXPECT_EQ(shell->layout(), layout);
    }
    void ownerSignsIn() { signInAgain(P::kOwnerPhone, NavLayout::dealer); }

    // The tab of the role's shell that lists the orders to work on, with the order on it.
    template <typename Page> Page *openWorkTab()
    {
        auto *shell = m_app->findChild<NavBottom *>();
        Page *shown = m_app->findChild<Page *>();
        // A tab already shown is not opened again.
        if (!(shown && shown->isVisible()) && (!shell || !click(shell->bar()->item(kWorkTab))))
            return nullptr;
        Page *page = nullptr;
        pumpUntil([&] {
            page = m_app->findChild<Page *>();
            return page && page->isVisible() && ongoingRow(page->tabBody(0)) >= 0;
        });
        return page && ongoingRow(page->tabBody(0)) >= 0 ? page : nullptr;
    }
    int ongoingRow(const DeskTabBody *body) const
    {
        for (int row = 0; row < body->rows()->rowCount(); ++row) {
            if (body->rows()->at(row).id == m_orderId)
                return row;
        }
        return -1;
    }
    // Clicks the card's button of action once the card shows it; false when it never does.
    [[nodiscard]] bool clickCard(DeskTabBody *body, DealerOrderAction action)
    {
        PagedListView *list = body->list();
        const QPointer<QWidget> viewport(list->viewport());
        const void *waitedFor = nullptr;
        return pumpUntil([&] {
            const int row = ongoingRow(body);
            if (row < 0)
                return false;
            const QModelIndex index = list->model()->index(row, 0);
            list->scrollTo(index);
            const QRect rect =
                body->cards()->actionRect(body->rows()->at(row), list->visualRect(index), action);
            return !rect.isEmpty() && clickIfReachable(viewport, waitedFor, rect.center());
        });
    }
    // Waits until no sheet of the kind is left over from an earlier press (one closing still
    // stands on the window).
    template <typename Sheet> bool noSheet() const
    {
        return pumpUntil([&] { return m_app->findChild<Sheet *>() == nullptr; });
    }
    template <typename Sheet> Sheet *sheetShown() const
    {
        Sheet *sheet = nullptr;
        pumpUntil([&] { return (sheet = m_app->findChild<Sheet *>()) && sheet->isVisible(); });
        return sheet;
    }
    QByteArray transitionPath() const
    {
        return QStringLiteral("/orders/%1/transition").arg(m_orderId).toUtf8();
    }
    QString status() const
    {
        return QString::fromStdString(m_platform.order(m_orderId).value()["status"]);
    }

    // The owner's desk shows the new order; accepted with the first arrival window offered.
    void ownerAccepts()
    {
        auto *desk = openWorkTab<BusinessOrdersPage>();
        ASSERT_NE(desk, nullptr) << "the desk does not show the order";
        DeskTabBody *ongoing = desk->tabBody(0);
        press(
            [&] {
                if (!noSheet<EtaPickerBottomSheet>() ||
                    !clickCard(ongoing, DealerOrderAction::accept))
                    return false;
                auto *arrival = sheetShown<EtaPickerBottomSheet>();
                return arrival && click(arrival->acceptButton());
            },
            "POST", transitionPath());
        ASSERT_TRUE(pumpUntil([&] { return status() == u"accepted"; }));
        deskShowsTheOrder(desk);
        EXPECT_FALSE(
            m_platform.order(m_orderId).value()["delivery"]["etaAt"].get<std::string>().empty());
    }

    // The desk ends on the order as the platform has it, in the catalogue's words: the step
    // done, or (its answer lost and pressed again) already moved on.
    void deskShowsTheOrder(BusinessOrdersPage *desk)
    {
        const QStringList texts{l10n::actionCompleted(desk),
                                messageCode(u"orderInvalidTransition", desk)};
        DeskTabBody *ongoing = desk->tabBody(0);
        EXPECT_TRUE(pumpUntil([&] {
            const SnackPanel *snack = currentSnackBar(desk);
            const int row = ongoingRow(ongoing);
            return snack && texts.contains(snack->message()) && row >= 0 &&
                   ongoing->rows()->at(row).status == status();
        })) << "snack: "
            << (currentSnackBar(desk) ? currentSnackBar(desk)->message().toStdString() : "none");
    }

    // Dispatched with the delivery member on their usual vehicle.
    void ownerDispatches()
    {
        auto *desk = m_app->findChild<BusinessOrdersPage *>();
        ASSERT_NE(desk, nullptr);
        DeskTabBody *ongoing = desk->tabBody(0);
        ASSERT_TRUE(pumpUntil([&] {
            const int row = ongoingRow(ongoing);
            return row >= 0 && ongoing->rows()->at(row).status == OrderStatus::accepted;
        }));
        press(
            [&] {
                if (!noSheet<StaffPickerBottomSheet>() ||
                    !clickCard(ongoing, DealerOrderAction::dispatch))
                    return false;
                auto *staff = sheetShown<StaffPickerBottomSheet>();
                if (!staff)
                    return false;
                // The owner is on the staff too; the delivery member takes it.
                const auto rows = staff->memberRows();
                const auto member = std::ranges::find_if(rows, [](const SheetPickRow *row) {
                    return row->args().title == u"Hari Gurung";
                });
                return member != rows.end() && click(*member);
            },
            "POST", transitionPath());
        ASSERT_TRUE(pumpUntil([&] { return status() == u"out_for_delivery"; }));
        deskShowsTheOrder(desk);
        EXPECT_EQ(lastBody("/v2" + transitionPath()),
                  (ordered_json{{"to", "out_for_delivery"}, {"assignedToUserId", P::kDeliveryId}}));
        EXPECT_EQ(m_platform.order(m_orderId).value()["assignedToUserId"], P::kDeliveryId);
    }
    void ownerSignsOut() { staffSignsOut(P::kOwnerId); }
    void memberSignsIn() { signInAgain(P::kDeliveryPhone, NavLayout::agent); }

    // At the door: cash collected, then the customer's code typed in.
    void deliverWithTheCode()
    {
        auto *deliveries = openWorkTab<MyDeliveriesPage>();
        ASSERT_NE(deliveries, nullptr) << "the member's deliveries do not show the order";
        ASSERT_TRUE(clickCard(deliveries->tabBody(0), DealerOrderAction::completeDelivery));
        auto *sheet = sheetShown<CompleteDeliverySheet>();
        ASSERT_NE(sheet, nullptr);
        ASSERT_EQ(sheet->step(), CompleteDeliverySheet::Step::cash);
        ASSERT_TRUE(click(sheet->primaryButton()));
        ASSERT_TRUE(click(sheet->codeInsteadButton()));
        ASSERT_EQ(sheet->step(), CompleteDeliverySheet::Step::code);
        // The sheet's action is in view once the step is laid out, whatever the window and the
        // text size: no scrolling reaches it.
        EXPECT_TRUE(pumpUntil([&] { return wholeInWindow(sheet->primaryButton()); }, 1000))
            << "Submit code";
        type(sheet->codeField()->findChild<QLineEdit *>(), m_platform.deliveryCode(m_orderId));
        // A refused code shows under the field, a failed transition in a toast over the sheet.
        const auto failed = [sheet](QWidget *) {
            const SnackPanel *toast = currentToast();
            return (sheet->errorText() == messageCode(u"networkError", sheet) ||
                    (toast && toast->message() == messageCode(u"networkError", sheet))) &&
                   sheet->primaryButton() && !sheet->primaryButton()->args().busy;
        };
        const QByteArray verify = QStringLiteral("/orders/%1/verify-qr").arg(m_orderId).toUtf8();
        const bool verifyCut = m_cut.endsWith("/verify-qr");
        if (verifyCut)
            press(sheet->primaryButton(), "POST", verify, failed);
        else
            press(sheet->primaryButton(), "POST", transitionPath(), failed);
        ASSERT_TRUE(pumpUntil([&] { return sheet->step() == CompleteDeliverySheet::Step::done; }));
        // The code is checked once more only after a cut check: a request lost on the way is
        // sent again, and a check whose answer was lost is refused as used, then delivered.
        EXPECT_EQ(m_server.requestCount("POST", "/v2" + verify), verifyCut ? 2 : 1);
        EXPECT_EQ(status(), u"delivered");
        EXPECT_TRUE(pumpUntil([&] { return wholeInWindow(sheet->primaryButton()); }, 1000))
            << "Close";
        ASSERT_TRUE(click(sheet->primaryButton()));
        ASSERT_TRUE(pumpUntil([&] { return !m_app->findChild<CompleteDeliverySheet *>(); }));
    }
    void memberSignsOut() { staffSignsOut(P::kDeliveryId); }
    void customerSignsIn() { signInAgain(P::kCustomerPhone, NavLayout::customer); }

    // The order placed, then the owner signs in and reads of it in the inbox.
    void runToTheInbox()
    {
        runSteps({{"compose a refill", &MainRoad::composeRefill},
                  {"pay cash", &MainRoad::payCash},
                  {"the customer signs out", &MainRoad::customerSignsOut},
                  {"the owner signs in", &MainRoad::ownerSignsIn},
                  {"the owner reads the inbox", &MainRoad::ownerReadsTheInbox},
                  {"the owner opens the order from its notice",
                   &MainRoad::ownerOpensTheOrderFromItsNotice}},
                 "to the inbox", {});
    }

    // The order placed, the customer taps a notice that leads home.
    void runToANoticeThatLeadsHome()
    {
        runSteps({{"compose a refill", &MainRoad::composeRefill},
                  {"pay cash", &MainRoad::payCash},
                  {"open a notice that leads home", &MainRoad::openANoticeThatLeadsHome}},
                 "to a home notice", {});
    }

    // The order placed, the customer follows it in the wide window.
    void runToTheWideRoad()
    {
        runSteps({{"compose a refill", &MainRoad::composeRefill},
                  {"pay cash", &MainRoad::payCash},
                  {"see the road in the wide window", &MainRoad::seeTheRoadUnderAWholeTopBar}},
                 "wide window", {});
    }

    // The order's road from the composer to the customer's door, role after role.
    void runMiddleLeg(const std::function<void(const char *)> &before = {})
    {
        runSteps(
            {
                {"compose a refill", &MainRoad::composeRefill},
                {"pay cash", &MainRoad::payCash},
                {"the customer signs out", &MainRoad::customerSignsOut},
                {"the owner signs in", &MainRoad::ownerSignsIn},
                {"accept the order", &MainRoad::ownerAccepts},
                {"dispatch it", &MainRoad::ownerDispatches},
                {"the owner signs out", &MainRoad::ownerSignsOut},
                {"the member signs in", &MainRoad::memberSignsIn},
                {"deliver with the code", &MainRoad::deliverWithTheCode},
                {"the member signs out", &MainRoad::memberSignsOut},
                {"the customer signs in", &MainRoad::customerSignsIn},
            },
            "middle leg", before);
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

    // In the shell, the customer finds the order among the delivered ones, opens it
    // and reads its history.
    void seeTheOrderDelivered()
    {
        ASSERT_EQ(stack(), QStringList{"/NavBottom"});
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
        ASSERT_TRUE(pumpUntil([&] { return detail->order().status == OrderStatus::delivered; }));
        // The history card lists the newest first.
        std::vector<std::string> history;
        for (const OrderStatusHistoryEntry &entry : detail->history()->rows())
            history.push_back(entry.status.text().toStdString());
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

    // In the wide window, the owner opens the inbox with the top bar's bell, finds the new
    // order there and marks everything seen.
    void ownerReadsTheInbox()
    {
        m_app->resize(1280, 720);
        NotificationBellButton *bell = nullptr;
        ASSERT_TRUE(pumpUntil([&] {
            for (NotificationBellButton *button : m_app->findChildren<NotificationBellButton *>()) {
                if (button->isVisible() && !m_app->navigator()->isAncestorOf(button))
                    bell = button;
            }
            return bell != nullptr;
        }));
        ASSERT_TRUE(click(bell));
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

    // The owner taps the notice of the new order: its detail opens over the one shell.
    void ownerOpensTheOrderFromItsNotice()
    {
        NotificationPage *inbox = top<NotificationPage>();
        ASSERT_NE(inbox, nullptr);
        PagedListView *notices = inbox->list();
        const QRect first = notices->visualRect(notices->model()->index(0, 0));
        QTest::mouseClick(notices->viewport(), Qt::LeftButton, {}, first.center());
        ASSERT_TRUE(pumpUntil([&] { return top<OrderDetailPage>() != nullptr; }))
            << stack().join(u", ").toStdString();
        EXPECT_EQ(top<OrderDetailPage>()->order().id, m_orderId);
        EXPECT_EQ(stack(), (QStringList{"/NavBottom", "/NotificationPage", "/OrderDetailPage"}));
        EXPECT_EQ(m_app->findChildren<NavBottom *>().size(), 1);
    }

    // Presses the button that sends the step's write. When that write is the one whose
    // connection is cut (m_cut), the page must show what it shows for a failure (shown), in
    // the catalogue's words, and the same press must then go through; or, for a write that
    // is read back (foundDone), the app must go on as for its answer, with no press again.
    void press(QWidget *button, const char *method, const QByteArray &route,
               const Shown &shown = networkSnack, const std::function<bool()> &foundDone = {})
    {
        press([this, button] { return click(button); }, method, route, shown, foundDone);
    }
    // The same, where a press is more than one click (act: false when it could not press).
    void press(const std::function<bool()> &act, const char *method, const QByteArray &route,
               const Shown &shown = networkSnack, const std::function<bool()> &foundDone = {})
    {
        const QByteArray path = "/v2" + route;
        const int before = m_server.requestCount(method, path);
        ASSERT_TRUE(act());
        if (m_cut != QByteArray(method) + ' ' + route)
            return;
        m_cut.clear();
        const QPointer<QWidget> page = m_app->navigator()->currentPage();
        bool found = false;
        ASSERT_TRUE(pumpUntil([&] {
            if (m_server.requestCount(method, path) != before + 1)
                return false;
            found = foundDone && foundDone();
            return found || (page && shown(page));
        })) << "not shown for the lost "
            << path.constData() << "; snack: "
            << (page && currentSnackBar(page) ? currentSnackBar(page)->message().toStdString()
                                              : "none");
        EXPECT_EQ(m_server.requestCount(method, path), before + 1) << "sent again by itself";
        if (found)
            return;
        // The user closes an error snack that sits over the page, or reads it until it goes.
        if (SnackPanel *snack = currentSnackBar(page); snack && snack->isClosable())
            QTest::mouseClick(snack, Qt::LeftButton, {}, snack->closeRect().center());
        else
            m_clock.advance(std::chrono::milliseconds(kSnackDurationMs));
        ASSERT_TRUE(act());
    }

    // Scrolls the widget into view as a user would, then clicks it once it is on top where
    // it stands and takes input (a page that is still loading covers its content); false when
    // it never is.
    [[nodiscard]] bool click(QWidget *target)
    {
        const QPointer<QWidget> widget(target);  // a page may rebuild it meanwhile
        const void *waitedFor = nullptr;
        if (pumpUntil([&] { return clickIfReachable(widget, waitedFor); }))
            return true;
        QWidget *at = nullptr;
        if (widget)
            at =
                widget->window()->childAt(widget->mapTo(widget->window(), widget->rect().center()));
        m_unreachable = widget ? QByteArray(widget->metaObject()->className()) : "a lost widget";
        for (QWidget *over = at; over; over = over->parentWidget())
            m_unreachable += QByteArray(" < ") + over->metaObject()->className();
        return false;
    }
    // Clicks the widget when it stands on top where it is and takes input; else does what a
    // user does about what covers it (waitedFor: the snack already waited for, never read).
    bool clickIfReachable(const QPointer<QWidget> &widget, const void *&waitedFor,
                          std::optional<QPoint> point = std::nullopt)
    {
        if (!widget || !widget->isVisible() || !widget->isEnabled())
            return false;
        for (QWidget *parent = widget->parentWidget(); parent; parent = parent->parentWidget()) {
            if (auto *scroll = qobject_cast<QScrollArea *>(parent))
                scroll->ensureWidgetVisible(widget);
        }
        QWidget *window = widget->window();
        const QPoint local = point.value_or(widget->rect().center());
        QWidget *at = window->childAt(widget->mapTo(window, local));
        // A message over it: the user closes an error and reads any other until it goes; a
        // first visit's tour of a page: the user closes it.
        for (QWidget *over = at; over; over = over->parentWidget()) {
            if (auto *tour = qobject_cast<CoachTourOverlay *>(over)) {
                QTest::mouseClick(tour->card()->closeButton(), Qt::LeftButton);
                return false;
            }
            if (auto *snack = qobject_cast<SnackPanel *>(over)) {
                if (snack->isClosable())
                    QTest::mouseClick(snack, Qt::LeftButton, {}, snack->closeRect().center());
                else if (waitedFor != static_cast<const void *>(snack))
                    m_clock.advance(std::chrono::milliseconds(kSnackDurationMs));
                waitedFor = snack;
                return false;
            }
        }
        if (!at || !(at == widget || widget->isAncestorOf(at)))
            return false;
        QTest::mouseClick(widget, Qt::LeftButton, {}, local);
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
        // done runs once per turn: it may act (a click), so its last answer is the result.
        while (!done()) {
            if (timer.elapsed() >= ms)
                return false;
            test::waitForEvents(std::chrono::milliseconds(10));
        }
        return true;
    }
    // The top page, or the page of a role library that its loader shows.
    template <typename Page> Page *top() const
    {
        return qobject_cast<Page *>(DeferredPage::shownPage(m_app->navigator()->currentPage()));
    }
    QStringList stack() const { return m_app->navigator()->locations(); }
    ordered_json lastBody(const QByteArray &path) const
    {
        for (auto it = m_server.requests().crbegin(); it != m_server.requests().crend(); ++it) {
            if (it->path == path)
                return ordered_json::parse(it->body.toStdString(), nullptr, false);
        }
        return {};
    }

    const Language m_language;
    StatefulPlatform m_platform{m_server};
    QByteArray m_cut;          // "METHOD /route" whose next connection is cut
    QByteArray m_unreachable;  // the last widget that click() could not reach, and what covered it
    // The step broken on purpose, and the failures it met.
    std::string m_brokenStep;
    testing::TestPartResultArray m_brokenFailures;
    QString m_orderId;
    // The computer's position is inside the dealer's area.
    CustomerComputer m_computer{m_server, m_storage, {{P::kInsideLat, P::kInsideLng}}};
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

TEST_P(MainRoadTest, OneOrderRunsFromTheComposerToTheDoorAndTheCustomerRatesIt)
{
    runFirstLeg();
    ASSERT_FALSE(HasFatalFailure());
    runMiddleLeg();
    ASSERT_FALSE(HasFatalFailure());
    step("see it delivered", [&] { seeTheOrderDelivered(); });
    ASSERT_FALSE(HasFatalFailure());
    step("rate it", [&] { rateTheOrder(); });
    EXPECT_EQ(m_platform.orders().size(), 1u);
    EXPECT_EQ(m_server.requestCount("POST", "/v2/orders"), 1);
    EXPECT_TRUE(m_platform.unrouted().isEmpty()) << m_platform.unrouted().join(u", ").toStdString();
}

TEST_P(MainRoadTest, TheOwnerSignsInAfterTheCustomerAndFindsTheNewOrderInTheInbox)
{
    runFirstLeg();
    ASSERT_FALSE(HasFatalFailure());
    runToTheInbox();
    EXPECT_TRUE(m_platform.unrouted().isEmpty()) << m_platform.unrouted().join(u", ").toStdString();
}

TEST_P(MainRoadTest, TheDeskOutlivesAnAccessTokenThatExpiredBeforeTheAcceptance)
{
    m_platform.setAccessLifetime(std::chrono::minutes(10));
    runFirstLeg();
    ASSERT_FALSE(HasFatalFailure());
    runMiddleLeg([&](const char *next) {
        // The owner signs in, serves a customer at the counter and comes back to the desk.
        // The desk's fleet keeps asking meanwhile: the time passes in steps shorter than a
        // request's time-out, each with its answers let in, as the minutes of a real day do.
        if (std::string_view(next) == "accept the order") {
            for (int step = 0; step < 11 * 12; ++step) {
                m_clock.advance(std::chrono::seconds(5));
                pumpUntil([] { return false; }, 25);
            }
        }
    });
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(m_platform.refreshCount(), 1);
    EXPECT_EQ(status(), u"delivered");
    EXPECT_EQ(m_server.requestCount("POST", "/v2" + transitionPath()), 3);
}

TEST_P(MainRoadTest, ANoticeThatLeadsHomeEndsOnTheFirstTabOfTheOneShell)
{
    runFirstLeg();
    ASSERT_FALSE(HasFatalFailure());
    runToANoticeThatLeadsHome();
}

TEST_P(MainRoadTest, TheWideWindowShowsTheRoadUnderAWholeTopBar)
{
    runFirstLeg();
    ASSERT_FALSE(HasFatalFailure());
    runToTheWideRoad();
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

// Each write of the order's road loses its connection once, in turn, before the platform
// handles it or after: the page says so in the catalogue's words, the user presses again,
// and the order ends delivered, created once, each status reached once.
struct OrderCut
{
    const char *step;  // the step that presses the write
    const char *method;
    const char *route;  // ":id" stands for the order
    StatefulPlatform::FaultKind kind;
};

class MainRoadOrderCutTest : public MainRoad,
                             public testing::WithParamInterface<std::tuple<Language, OrderCut>>
{
protected:
    MainRoadOrderCutTest()
        : MainRoad(std::get<0>(GetParam()))
    {}
};

TEST_P(MainRoadOrderCutTest, AWriteLostOnceIsCompletedByPressingAgainAndNothingIsDoubled)
{
    const OrderCut cut = std::get<1>(GetParam());
    runFirstLeg();
    ASSERT_FALSE(HasFatalFailure());
    runMiddleLeg([&](const char *next) {
        if (std::string_view(next) != cut.step)
            return;
        m_cut =
            QByteArray(cut.method) + ' ' + QByteArray(cut.route).replace(":id", m_orderId.toUtf8());
        m_platform.injectFault(cut.method, cut.route,
                               {.kind = cut.kind, .status = 0, .code = {}, .delay = {}});
    });
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(m_cut.isEmpty()) << "never pressed: " << m_cut.constData();
    ASSERT_EQ(m_platform.orders().size(), 1u);
    std::vector<std::string> history;
    const ordered_json order = m_platform.order(m_orderId).value();
    for (const ordered_json &entry : order["statusHistory"])
        history.push_back(entry["status"].get<std::string>());
    EXPECT_EQ(history,
              (std::vector<std::string>{"placed", "accepted", "out_for_delivery", "delivered"}));
}

std::string orderCutName(const testing::TestParamInfo<std::tuple<Language, OrderCut>> &info)
{
    const OrderCut cut = std::get<1>(info.param);
    std::string name = std::get<0>(info.param) == Language::nepali ? "Nepali" : "English";
    name += cut.kind == StatefulPlatform::FaultKind::drop ? "Request" : "Answer";
    for (const char c : std::string(cut.step) + cut.route) {
        if (std::isalnum(static_cast<unsigned char>(c)))
            name += c;
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(
    EachWrite, MainRoadOrderCutTest,
    testing::Combine(
        testing::Values(Language::english),
        testing::Values(
            OrderCut{"pay cash", "POST", "/orders", kRequest},
            OrderCut{"pay cash", "POST", "/orders", kAnswer},
            OrderCut{"accept the order", "POST", "/orders/:id/transition", kRequest},
            OrderCut{"dispatch it", "POST", "/orders/:id/transition", kRequest},
            OrderCut{"deliver with the code", "POST", "/orders/:id/transition", kRequest},
            OrderCut{"deliver with the code", "POST", "/orders/:id/verify-qr", kRequest},
            OrderCut{"accept the order", "POST", "/orders/:id/transition", kAnswer},
            OrderCut{"dispatch it", "POST", "/orders/:id/transition", kAnswer},
            OrderCut{"deliver with the code", "POST", "/orders/:id/transition", kAnswer},
            OrderCut{"deliver with the code", "POST", "/orders/:id/verify-qr", kAnswer})),
    orderCutName);

INSTANTIATE_TEST_SUITE_P(InNepali, MainRoadOrderCutTest,
                         testing::Combine(testing::Values(Language::nepali),
                                          testing::Values(OrderCut{"pay cash", "POST", "/orders",
                                                                   kAnswer})),
                         orderCutName);

// The member delivers in the desktop's default window with the largest text: the complete-
// delivery sheet keeps "Submit code" and "Close" in the window, and pressing them works.
class MainRoadLargeTextTest : public MainRoad
{
protected:
    MainRoadLargeTextTest()
        : MainRoad(Language::english)
    {}
};

TEST_F(MainRoadLargeTextTest, TheCompleteDeliverySheetKeepsItsActionsInADesktopWindow)
{
    runFirstLeg();
    ASSERT_FALSE(HasFatalFailure());
    runMiddleLeg([this](const char *name) {
        // For the delivery only: the road after it is driven in the phone's window.
        const bool delivery = std::string_view(name) == "deliver with the code";
        if (!delivery && std::string_view(name) != "the member signs out")
            return;
        // The deliveries tab is opened from the phone's bar, then the window is widened.
        if (delivery) {
            ASSERT_NE(openWorkTab<MyDeliveriesPage>(), nullptr);
        }
        m_app->resize(delivery ? QSize(1280, 720) : QSize(420, 860));
        read<AccessibilityCubit>(m_app->navigator()).setTextScale(delivery ? 2.0 : 1.0);
        pumpUntil([] { return false; }, 100);
        if (delivery) {
            EXPECT_EQ(MediaSettings::of(m_app->navigator()).textScale, 2.0);
        }
    });
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(status(), u"delivered");
}

// A step broken on purpose fails the road at that step: the dispatch's body loses its
// delivery member on the way.
class MainRoadBrokenTest : public MainRoad
{
protected:
    MainRoadBrokenTest()
        : MainRoad(Language::english)
    {}
};

TEST_F(MainRoadBrokenTest, ADispatchWithoutItsAssigneeFailsTheRoadAtTheDispatch)
{
    m_brokenStep = "dispatch it";
    m_platform.alterBodies("POST", "/orders/:id/transition", [](ordered_json &body) {
        if (body.value("to", "") == "out_for_delivery")
            body.erase("assignedToUserId");
    });
    runFirstLeg();
    ASSERT_FALSE(HasFatalFailure());
    runMiddleLeg();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_GT(m_brokenFailures.size(), 0);
    EXPECT_TRUE(m_brokenFailures.GetTestPartResult(0).fatally_failed());
    EXPECT_EQ(status(), u"accepted");
}

}  // namespace
}  // namespace vorna::test
