/*
 * Builds the loyalty screens for rendering, fed by scripted server answers instead of live ones.
 * Registration ties the target names to one builder, which first starts a server for the target
 * and points the environment at it, then creates the page, card or sheet. That order matters
 * because the pages and the sheet send their requests while they are being built. Targets that
 * load data are then held until the awaited state is reached, so that the picture shows content
 * and not a spinner.
 */
#include "loyalty_preview.h"

#include "features/loyalty/loyalty_routes.h"
#include "features/loyalty/presentation/cubit/loyalty_cubit.h"
#include "features/loyalty/presentation/cubit/loyalty_history_cubit.h"
#include "features/loyalty/presentation/loyalty_history_page.h"
#include "features/loyalty/presentation/loyalty_page.h"
#include "features/loyalty/presentation/widgets/daily_reward_card.h"
#include "features/loyalty/presentation/widgets/walk_in_code_sheet.h"
#include "features/setting/api/address_book.h"

#include "core/bloc/provider.h"
#include "core/navigation/core_routes.h"
#include "core/utils/get_set_storage.h"
#include "preview_environment.h"
#include "preview_navigator.h"
#include "render_options.h"
#include "render_target_registry.h"
#include "settle.h"

#include "fake_active_role.h"
#include "fake_platform_server.h"

#include <nlohmann/json.hpp>


namespace vorna::render {

namespace {

using nlohmann::ordered_json;

// The saved addresses with one default address inside the fixture dealer's area.
class PreviewAddressBook final : public AddressBook
{
public:
    // A single fixed address serves as both the saved list and the default, so the two answers
    // agree. The raw location is text with the latitude before the longitude.
    PreviewAddressBook()
    {
        m_address.id = QStringLiteral("a1");
        m_address.locationRaw = QStringLiteral("27.6780,85.3170");
    }
    AddressState currentAddress() const override { return {}; }
    std::vector<SavedAddressModel> savedAddresses() const override { return {m_address}; }
    std::optional<SavedAddressModel> defaultAddress() const override { return m_address; }
    bool isLoading() const override { return false; }
    // Nothing in this book changes after construction, so the callbacks are dropped and empty
    // subscriptions returned.
    Subscription listenSaved(std::function<void()>) override { return {}; }
    void loadFromApi() override {}
    // Finishes at once without a request, so a page that awaits the reload goes straight on.
    QCoro::Task<void> reloadSaved() override { co_return; }
    Subscription listenCurrent(std::function<void(const AddressState &)>) override { return {}; }
    void setCurrentAddress(const AddressState &) override {}
    void setDefaultAddress(const QString &) override {}
    QString labelText(const QWidget *, const QString &label) const override { return label; }

private:
    SavedAddressModel m_address;
};

// One summary answer in the shape the server sends. The balance of 150 is 350 short of the 500
// needed to redeem, so the picture shows a customer still collecting. Only the note of the
// redeemed entry depends on the language; the tier carries both of its names in either case. The
// points are signed: a redemption is negative, and the refund entry has zero. With hasMore false
// the list ends after this first page.
QByteArray summaryFixture(bool nepali)
{
    const ordered_json items = {
        {{"kind", "earn"}, {"points", 20}, {"occurredAt", "2026-03-01T05:40:00Z"}},
        {{"kind", "redeem"},
         {"points", -500},
         {"occurredAt", "2026-02-20T09:10:00Z"},
         {"note",
          nepali ? "अर्डर VOR-2602-001034 मा रु १०० छुट" : "Rs 100 off order VOR-2602-001034"}},
        {{"kind", "earn"}, {"points", 5}, {"occurredAt", "2026-02-18T02:00:00Z"}},
        {{"kind", "refund"}, {"points", 0}, {"occurredAt", "2026-02-11T12:30:00Z"}},
    };
    return QByteArray::fromStdString(
        ordered_json{{"balance", 150},
                     {"pointsRequiredForRedemption", 500},
                     {"redemptionDealerCreditNPR", 100},
                     {"referralCode", "RAM4821"},
                     {"referralApplied", false},
                     {"items", items},
                     {"page", 1},
                     {"hasMore", false},
                     {"tier", {{"name", "Silver"}, {"nameNe", "चाँदी"}}},
                     {"dailyReward", {{"points", 5}, {"claimedToday", false}}}}
            .dump());
}

// The platform's server for the previews' requests, serving the target's environment.
class LoyaltyPlatform final
{
public:
    // Prepares the stored state, points the environment at the server and then scripts the
    // answers. All of it is done when the constructor returns, so a widget must be created only
    // after this object. The environment is used during construction and not kept.
    LoyaltyPlatform(bool nepali, bool summaryFails, PreviewEnvironment &environment)
    {
        GetSetStorage storage;
        storage.setSecureStorageRun(QStringLiteral("preview"));
        storage.setIsFirstRun();
        environment.serveFrom(m_server.baseUrl().toString().toUtf8());
        // For the error target only the summary fails, with status 500; the other paths still
        // answer normally, so the page shows its own failure and not a broken connection.
        m_server.on("GET", "/v2/me/loyalty",
                    summaryFails ? test::ScriptedResponse::json(500, "{}")
                                 : test::ScriptedResponse::json(200, summaryFixture(nepali)));
        m_server.on(
            "GET", "/v2/coverage",
            test::ScriptedResponse::json(200, R"({"available":true,"dealer":{"id":"d1"}})"));
        m_server.on(
            "GET", "/v2/loyalty/leaderboard",
            test::ScriptedResponse::json(
                200,
                R"({"leaderboard":[{"rank":1,"phoneNumberMasked":"98******21","totalCylinders":42},)"
                R"({"rank":2,"phoneNumberMasked":"98******07","totalCylinders":31},)"
                R"({"rank":3,"phoneNumberMasked":"97******58","totalCylinders":12}]})"));
        m_server.on(
            "GET", "/v2/me/walk-in-code",
            test::ScriptedResponse::json(
                200,
                R"({"token":"eyJhbGciOiJIUzI1NiJ9.eyJwdXJwb3NlIjoid2Fsa2luX2lkZW50aXR5Iiwic3ViIjoidTEifQ.c2ln"})"));
    }

private:
    test::FakePlatformServer m_server;
};

class LoyaltyPagePreview final : public QWidget
{
public:
    LoyaltyPagePreview(const QString &location, const RenderOptions &options, QWidget *parent)
        : QWidget(parent)
    {
        // The role and the address book are provided before the page is opened, so that they can
        // be found while the page is being built.
        ProviderScope &scope = ProviderScope::of(this);
        scope.provide<ActiveRole>(&m_role);
        scope.provide<AddressBook>(&m_book);
        addLoyaltyRoutes(m_pages.routes());
        m_pages.open(this, location, {}, options);
        // A history page, when one is open, decides alone and must reach the loaded state.
        // Otherwise the loyalty page decides, and any state but initial and loading ends the wait.
        // A failed summary therefore counts as settled, which the error target relies on.
        settleUntil(
            [this] {
                if (auto *history = m_pages.page<LoyaltyHistoryPage>())
                    return history->cubit().state().status == PagedListStatus::loaded;
                auto *page = m_pages.page<LoyaltyPage>();
                return page && !std::holds_alternative<LoyaltyLoading>(page->cubit().state()) &&
                       !std::holds_alternative<LoyaltyInitial>(page->cubit().state());
            },
            3000);
    }

private:
    test::FakeActiveRole m_role;
    PreviewAddressBook m_book;
    PreviewNavigator m_pages;
};

QWidget *buildLoyaltyPreview(const QString &target, const RenderOptions &options, QWidget *host)
{
    const bool nepali = options.language == QLatin1String("ne");
    PreviewEnvironment &environment = PreviewEnvironment::of(host);
    // The environment takes ownership, because the server must go on answering after this function
    // has returned. It is set up for every target, also for the card that is given its reward
    // directly.
    environment.keep(std::make_unique<LoyaltyPlatform>(
        nepali, target == QLatin1String("loyalty_page_error"), environment));
    if (target == QLatin1String("loyalty_page") || target == QLatin1String("loyalty_page_error"))
        return new LoyaltyPagePreview(kLoyaltyRoute.path(), options, host);
    if (target == QLatin1String("loyalty_history_page")) {
        auto *preview = new LoyaltyPagePreview(kLoyaltyHistoryRoute.path(), options, host);
        return preview;
    }
    // The section's card as the section shows it once the bonus is read.
    if (target == QLatin1String("daily_reward_card"))
        return new DailyRewardCard({.reward = {.points = 5, .claimedToday = false}}, [] {}, host);
    if (target == QLatin1String("walk_in_code_sheet")) {
        // The sheet's content is built directly under the host instead of through
        // WalkInCodeSheet::open. Its code view stays null until the token has arrived, so a
        // non-null pointer marks the end of loading.
        auto *sheet = new WalkInCodeSheet(WalkInIdentityRepository(), host);
        settleUntil([sheet] { return sheet->qrCode() != nullptr; }, 3000);
        return sheet;
    }
    // A name that matches no branch builds nothing, so each registered name needs its own branch
    // above.
    return nullptr;
}

}  // namespace

void registerLoyaltyPreviews(RenderTargetRegistry &registry)
{
    // These strings must equal the ones the builder compares with. The card is registered
    // separately because it is framed as a widget, unlike the pages.
    registry.add({QStringLiteral("loyalty_page"), QStringLiteral("loyalty_page_error"),
                  QStringLiteral("loyalty_history_page"), QStringLiteral("walk_in_code_sheet")},
                 buildLoyaltyPreview);
    registry.add({QStringLiteral("daily_reward_card")}, buildLoyaltyPreview,
                 TargetFrame::widget);
    // The builder returns only the content of this target, so the sheet around it is requested
    // here.
    registry.showInSheet({QStringLiteral("walk_in_code_sheet")});
}

}  // namespace vorna::render
