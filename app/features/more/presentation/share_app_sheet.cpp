/*
 * Provides two sheets and the functions that open them. The share sheet lists four addresses read
 * from the settings, each with a tap to open it and a pill to copy it, and a button that shares a
 * message built from all four. The rating sheet collects up to five stars and returns the number
 * to openRateStore(), which picks the store listing or feedback by it. In the share sheet one row
 * index ties label, address and pill together, so their order must agree.
 */
#include "share_app_sheet.h"

#include "features/feedback/api/send_feedback.h"

#include "core/bloc/owner.h"
#include "core/config/dot_env.h"
#include "core/frame/kit_glyph.h"
#include "core/openers/share_helper.h"
#include "core/openers/url_launcher.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/kit/follow_language.h"
#include "core/widget/kit/kit_pressable.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/sheets/vorna_sheet.h"
#include "l10n/l10n.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

namespace vorna {

namespace {

constexpr int kShareRowGap = 12;
constexpr int kShareIconSize = 22;
constexpr int kRateStarCount = 5;
constexpr int kRateLowest = 3;  // from here a rating goes to the store

QString shareSetting(const char *key)
{
    if (!DotEnv::isInitialized())
        return {};
    const QString value = DotEnv::env().value(QString::fromLatin1(key)).trimmed();
    // Trimming comes before the comparison, so " null " also counts as no address.
    return value == QLatin1String("null") ? QString() : value;
}

// The label above the address; a tap on either opens it.
class ShareLinkText final : public KitPressable
{
public:
    ShareLinkText(TextKey label, const QString &url, std::function<void()> onTap)
        : KitPressable(std::move(onTap))
    {
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(2);
        column->addWidget(new KitText(
            {.key = label, .style = TextLook{TextStyleName::smSemibold, ColorRole::textPrimary}}));
        column->addWidget(new KitText(
            {.text = url,
             .style = TextLook{TextStyleName::xsRegular, ColorRole::textSecondary},
             .maxLines = 1}));
        // The visible address is held to one line, so the accessible name carries it in full.
        setAccessibleName(url);
    }
};

QWidget *linkRow(const char *icon, QWidget *text, QWidget *end)
{
    auto *row = new QWidget;
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(kShareRowGap);
    line->addWidget(new KitGlyph({QString::fromLatin1(icon), true}, kShareIconSize,
                                 ColorRole::primaryOnSurface));
    line->addWidget(text, 1);
    if (end)
        line->addWidget(end);
    return row;
}

// url is taken by value: the coroutine keeps its own copy while suspended, when the caller's
// string may be gone.
QCoro::Task<void> openAddress(QWidget *context, QString url)
{
    const Owner owner(context);
    co_await owner.call(UrlLauncher().open(context, url, LinkScope::web()));
}

}  // namespace

ShareAddresses ShareAddresses::fromSettings()
{
    return {shareSetting("APP_STORE_URL"), shareSetting("PLAY_STORE_URL"),
            shareSetting("WEB_APP_URL"), shareSetting("MICROSOFT_STORE_URL")};
}

QString ShareAddresses::ownListing() const
{
#ifdef Q_OS_WIN
    // Chosen when compiling: a Windows build gives the Microsoft Store address, any other build
    // the web address.
    return microsoftStore;
#else
    return web;
#endif
}

QString shareAppMessage(const QWidget *context, const ShareAddresses &addresses)
{
    return l10n::shareAppMessage(context, addresses.appStore, addresses.playStore, addresses.web,
                                 addresses.microsoftStore);
}

// m_urls is filled from m_addresses because the parameter has been moved from by then; this needs
// m_addresses declared before m_urls in the class.
ShareAppBottomSheet::ShareAppBottomSheet(ShareAddresses addresses, QWidget *parent)
    : VornaSheetBody({}, parent)
    , m_addresses(std::move(addresses))
    , m_urls{m_addresses.appStore, m_addresses.playStore, m_addresses.web,
             m_addresses.microsoftStore}
{
    column()->addWidget(new KitText(
        {.key = &l10n::shareAppTitle,
         .style = TextLook{TextStyleName::lgSemibold, ColorRole::textPrimary}}));
    column()->addWidget(new KitText(
        {.key = &l10n::shareAppBody,
         .style = TextLook{TextStyleName::smRegular, ColorRole::textSecondary}}));
    // Same order as m_urls: index 2 is the website label here and the web address there. A new
    // address needs an entry at the same place in both.
    const std::pair<const char *, TextKey> rows[] = {
        {"apple", &l10n::shareAppStoreLabel},
        {"shop", &l10n::sharePlayStoreLabel},
        {"language", &l10n::shareWebsiteLabel},
        {"desktop_windows", &l10n::shareWindowsLabel},
    };
    for (int row = 0; row < int(std::size(rows)); ++row) {
        const QString url = m_urls[std::size_t(row)];
        auto *pill = new CusButton({.labelKey = &l10n::copyLink,
                                    .variant = CusButtonVariant::chipAction,
                                    .onPressed = [this, row] { copy(row); }});
        m_pills.push_back(pill);
        auto *text = new ShareLinkText(rows[row].second, url,
                                       [this, url] { launch(openAddress(this, url)); });
        column()->addWidget(linkRow(rows[row].first, text, pill));
    }
    auto *tv = new QWidget;
    auto *tvColumn = new QVBoxLayout(tv);
    tvColumn->setContentsMargins(0, 0, 0, 0);
    tvColumn->setSpacing(2);
    tvColumn->addWidget(new KitText(
        {.key = &l10n::shareTvLabel,
         .style = TextLook{TextStyleName::smSemibold, ColorRole::textPrimary}}));
    tvColumn->addWidget(new KitText(
        {.key = &l10n::shareTvSoon,
         .style = TextLook{TextStyleName::xsRegular, ColorRole::textSecondary}}));
    // This row has no address and no pill, so it stays out of m_pills and the row indexes.
    column()->addWidget(linkRow("desktop_windows", tv, nullptr));
    m_share = new CusButton({.labelKey = &l10n::shareViaButton,
                             .glyph = VornaIcon{QStringLiteral("share")},
                             .onPressed = [this] {
                                 // Sheet and message are parameters, not captures: a coroutine
                                 // copies its parameters into its frame, while captures live in
                                 // the lambda object, which is gone once this statement ends. The
                                 // message is built at the tap, not when the sheet opens.
                                 launch([](QPointer<ShareAppBottomSheet> sheet,
                                           QString message) -> QCoro::Task<void> {
                                     const Owner owner(sheet.data());
                                     co_await owner.call(
                                         ShareHelper::share(sheet.data(), message,
                                                            {.subject = l10n::shareAppTitle(
                                                                 sheet.data())}));
                                 }(this, shareAppMessage(this, m_addresses)));
                             }});
    actions()->addWidget(m_share);
}

ShareAppBottomSheet::~ShareAppBottomSheet()
{
    // The timer's callback uses this, so a pending one must not outlive the sheet.
    if (m_timer)
        Clock::current().cancelTimer(m_timer);
}

void ShareAppBottomSheet::copy(int row)
{
    QGuiApplication::clipboard()->setText(m_urls[std::size_t(row)]);
    // A second copy restarts the wait: copying row 0 and then row 2 cancels the first timer, which
    // would otherwise clear row 2's label too early.
    if (m_timer)
        Clock::current().cancelTimer(m_timer);
    m_copied = row;
    showCopied();
    m_timer = Clock::current().startTimer(kCopiedFor, [this] {
        // Zero means no timer is pending; resetting it here keeps a later copy or the destructor
        // from cancelling one that has already fired.
        m_timer = 0;
        m_copied = -1;
        showCopied();
    });
}

void ShareAppBottomSheet::showCopied()
{
    for (int row = 0; row < int(m_pills.size()); ++row) {
        CusButton *pill = m_pills[std::size_t(row)];
        // Starts from the pill's present arguments so that its variant and handler survive. With
        // m_copied at -1 no row matches and every pill reads as copy.
        CusButton::Args args = pill->args();
        args.labelKey = row == m_copied ? TextKey(&l10n::copiedLabel) : TextKey(&l10n::copyLink);
        pill->setArgs(args);
    }
}

RateStoreBottomSheet::RateStoreBottomSheet(QWidget *parent)
    : VornaSheetBody({}, parent)
{
    column()->addWidget(new KitText(
        {.key = &l10n::rateStoreTitle,
         .style = TextLook{TextStyleName::lgSemibold, ColorRole::textPrimary}}));
    column()->addWidget(new KitText(
        {.key = &l10n::rateStoreBody,
         .style = TextLook{TextStyleName::smRegular, ColorRole::textSecondary}}));
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    for (int star = 1; star <= kRateStarCount; ++star) {
        auto *button = new CusButton({.variant = CusButtonVariant::link,
                                      .onPressed = [this, star] { setRating(star); }});
        followLanguage(button, [button, star] {
            // A star shows only a glyph, so this name is what tells one star from the next for a
            // screen reader.
            button->setAccessibleName(l10n::starRatingOf5(button, star));
        });
        m_stars.push_back(button);
        row->addWidget(button);
    }
    row->addStretch(1);
    column()->addLayout(row);
    // Comes after the loop because it needs the complete m_stars: it gives each button its first
    // glyph, outlined at rating 0.
    setRating(0);
    m_submit = new CusButton({.labelKey = &l10n::rateStoreSubmit, .onPressed = [this] {
                                  // Submitting without a choice returns 0, on which
                                  // openRateStore() does nothing further.
                                  VornaSheet::pop(this, m_rating);
                              }});
    actions()->addWidget(m_submit);
}

void RateStoreBottomSheet::setRating(int rating)
{
    m_rating = rating;
    // Stars count from 1, the vector from 0: a rating of 3 fills indexes 0 to 2 and outlines 3 and
    // 4. Taps pass 1 to 5, so a choice can be lowered but not cleared.
    for (int star = 1; star <= int(m_stars.size()); ++star) {
        CusButton *button = m_stars[std::size_t(star - 1)];
        CusButton::Args args = button->args();
        args.glyph = VornaIcon{star <= rating ? QStringLiteral("star") : QStringLiteral("star_border")};
        args.checked = star <= rating;
        button->setArgs(args);
    }
}

QCoro::Task<void> openShareApp(QWidget *context)
{
    const Owner owner(context);
    co_await owner.call(showVornaSheet<bool>(
        context, [](VornaSheet &) { return new ShareAppBottomSheet(ShareAddresses::fromSettings()); },
        {.backgroundColor = ColorRole::transparent}));
}

QCoro::Task<void> openRateStore(QWidget *context)
{
    const Owner owner(context);
    const std::optional<int> rating = co_await owner.call(showVornaSheet<int>(
        context, [](VornaSheet &) { return new RateStoreBottomSheet; },
        {.backgroundColor = ColorRole::transparent}));
    if (!rating || *rating <= 0)
        co_return;
    // With the limit at 3, ratings 3, 4 and 5 open the listing, while 1 and 2 go to feedback.
    if (*rating >= kRateLowest)
        co_await owner.call(UrlLauncher().open(context, ShareAddresses::fromSettings().ownListing(),
                                               LinkScope::web()));
    else
        sendFeedback(context);
}

}  // namespace vorna
