/*
 * Shows how to connect an AI app to the account and which AI apps are connected. The constructor
 * builds the whole page once through buildBody, which leaves two places empty: the example
 * prompts, filled by showRole from the user's role, and the connected apps, filled by showApps
 * from the cubit's state. Both run once at the start and again from their listeners, replacing
 * what they drew before. Button presses start coroutines that copy the address, open a web page
 * or, after a confirmation, revoke a session.
 */
#include "ai_integrations_page.h"

#include "features/devices/api/devices_routes.h"

#include "core/bloc/owner.h"
#include "core/config/dot_env.h"
#include "core/frame/flow_row.h"
#include "core/frame/kit_glyph.h"
#include "core/frame/section_label.h"
#include "core/frame/vorna_app_bar.h"
#include "core/frame/vorna_card.h"
#include "core/frame/vorna_scaffold.h"
#include "core/frame/vorna_text_button.h"
#include "core/navigation/shell_hooks.h"
#include "core/navigation/vorna_navigator.h"
#include "core/network/message_code.h"
#include "core/openers/url_launcher.h"
#include "core/text/cus_text_style.h"
#include "core/text/text_look.h"
#include "core/theme/kit_metrics.h"
#include "core/theme/vorna_theme.h"
#include "core/utils/date_utils.h"
#include "core/format/time_calculator.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/kit/kit_widget.h"
#include "core/widget/kit/retire_layout_items.h"
#include "core/widget/kit/rounded_panel.h"
#include "core/widget/lists/read_state_view.h"
#include "core/widget/sheets/dailogue_yes_no_bottom_sheet.h"
#include "core/widget/sheets/vorna_sheet.h"
#include "flavors.h"
#include "l10n/l10n.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace vorna {

namespace {

constexpr int kAiCardPadding = 16;
constexpr int kAiStepBadge = 24;
constexpr int kAiChipRadius = 16;

// A setting's text without surrounding spaces, or an empty string while DotEnv is not initialized,
// so that a caller can ask at any time.
QString aiSetting(const char *key)
{
    return DotEnv::isInitialized() ? DotEnv::env().value(QString::fromLatin1(key)).trimmed()
                                   : QString();
}

KitText *bodyText(TextKey key, ColorRole color = ColorRole::textSecondary)
{
    return new KitText({.key = key, .style = TextLook{TextStyleName::smRegular, color}});
}

// A step's number in a tinted circle that grows with the text; the kit measures it again
// for a new look or text scale.
class StepNumber final : public KitWidget
{
public:
    explicit StepNumber(int number)
        : m_number(QString::number(number))
    {
        setAccessibleName(m_number);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

    QSize sizeHint() const override
    {
        const QFontMetrics metrics(fontOf(style()));
        // The largest of three needs wins, so the circle never cuts its number. With a font height
        // of 15 and a number 7 wide it is max(24, 19, 15) = 24; with a height of 30 and a width of
        // 14 it is max(24, 34, 22) = 34.
        const int side = std::max({kAiStepBadge, metrics.height() + 4,
                                   metrics.horizontalAdvance(m_number) + 8});
        return {side, side};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(theme().primaryTint);
        painter.drawEllipse(QRectF(rect()));
        const TextStyle number = style();
        painter.setFont(fontOf(number));
        painter.setPen(number.color);
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, m_number);
    }

private:
    // Both sizeHint and paintEvent take the style from here, so the number is measured in the font
    // it is drawn with. It is made anew from the current theme at each call, with nothing cached
    // to go stale.
    TextStyle style() const { return xsSemibold(theme().onPrimaryTint); }

    QString m_number;
};

// One line of the instructions. The layouts give text and the badge to the returned row, which the
// caller must place in turn; top alignment keeps the badge beside the first line when the text
// wraps.
QWidget *step(int number, QWidget *text)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(Spacing::s12);
    layout->addWidget(new StepNumber(number), 0, Qt::AlignTop);
    layout->addWidget(text, 1);
    return row;
}

// A missing name and one of spaces alone both give the general label, so a tile is not left
// without a title; " Claude " becomes "Claude".
QString appTitle(const QWidget *context, const SessionModel &app)
{
    const QString name = app.clientName.value_or(QString()).trimmed();
    return name.isEmpty() ? l10n::aiSessionLabel(context) : name;
}

}  // namespace

std::vector<TextKey> AiIntegrationsPage::examplePrompts(UserType role)
{
    switch (role) {
    case UserType::admin:
        return {&l10n::aiConnAskAdmin1, &l10n::aiConnAskAdmin2, &l10n::aiConnAskAdmin3};
    case UserType::business:
        return {&l10n::aiConnAskMerchant1, &l10n::aiConnAskMerchant2, &l10n::aiConnAskMerchant3};
    case UserType::member:
        // A member gets a mix: one merchant request, then two customer ones.
        return {&l10n::aiConnAskMerchant1, &l10n::aiConnAskCustomer1, &l10n::aiConnAskCustomer2};
    case UserType::customer:
        // customer leaves the switch for the last return, which also serves a value that matches
        // no case. Each path gives three prompts.
        break;
    }
    return {&l10n::aiConnAskCustomer1, &l10n::aiConnAskCustomer2, &l10n::aiConnAskCustomer3};
}

// m_address and m_inDirectory are set before the body because buildBody reads them. The body in
// turn must exist before showRole and showApps, which write to widgets it creates. An unset flavor
// counts as vornaProd and so shows the directory button.
AiIntegrationsPage::AiIntegrationsPage(std::unique_ptr<SessionsCubit> cubit, QWidget *parent)
    : QWidget(parent)
    , m_cubit(std::move(cubit))
    , m_address(F::mcpUrl())
    , m_inDirectory(F::currentFlavor.value_or(Flavor::vornaProd) == Flavor::vornaProd)
{
    auto *frame = new VornaScaffold({.appBar = new VornaAppBar(&l10n::aiIntegrationsTitle),
                                     .body = VornaScaffold::scrollingBody(buildBody())},
                                    this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
    const ShellHooks hooks(parent);
    m_role = hooks.identity().userType;
    // The role is read afresh when the identity changes, and the prompts and the admin button
    // follow it.
    m_identity = hooks.listenIdentity([this] {
        m_role = ShellHooks(this).identity().userType;
        showRole();
    });
    showRole();
    // Listening starts before the load, so the states that the load brings about reach showApps.
    // The direct call after it draws the state the cubit is in already, which puts the skeleton up
    // if nothing has been loaded.
    m_subscription = m_cubit->listen([this](const SessionsState &) { showApps(); });
    showApps();
    launch(m_cubit->load());
}

// Members go in the reverse order of their declaration, so both subscriptions end before the cubit
// is destroyed, and the child widgets are deleted later still, by QWidget. Keep m_subscription
// declared after m_cubit.
AiIntegrationsPage::~AiIntegrationsPage() = default;

// Builds the widgets from top to bottom and stores pointers to those that change or are asked for
// later. Widgets are made without a parent and get one when their layout is put into place; the
// caller takes the returned content.
QWidget *AiIntegrationsPage::buildBody()
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(Spacing::s16, Spacing::s16, Spacing::s16, 32);
    column->setSpacing(Spacing::s12);

    auto *hero = new VornaCard(VornaCard::Direction::row, kAiCardPadding);
    hero->boxLayout()->setSpacing(Spacing::s12);
    hero->addWidget(new KitGlyph(VornaIcon{QStringLiteral("auto_awesome")}, 28,
                                 ColorRole::primaryOnSurface));
    auto *heroTexts = new QWidget;
    auto *heroColumn = new QVBoxLayout(heroTexts);
    heroColumn->setContentsMargins(0, 0, 0, 0);
    heroColumn->setSpacing(Spacing::s4);
    heroColumn->addWidget(new KitText({.key = &l10n::aiConnHeroTitle,
                                       .style = TextLook{TextStyleName::mdSemibold,
                                                         ColorRole::textPrimary}}));
    heroColumn->addWidget(bodyText(&l10n::aiConnHeroBody));
    hero->addWidget(heroTexts, 1);
    column->addWidget(hero);

    column->addWidget(new SectionLabel(&l10n::aiConnAddressLabel));
    auto *address = new VornaCard(VornaCard::Direction::row, kAiCardPadding);
    address->boxLayout()->setSpacing(Spacing::s12);
    // A copy for the text's function to hold, so that reading the text does not depend on the
    // page.
    const QString shown = m_address;
    m_addressText = new KitText(
        {.key = [shown](const QWidget *context) {
             return shown.isEmpty() ? l10n::adminDealerAddressNotSet(context) : shown;
         },
         .style = [](const VornaTheme &theme) {
             // Starts from the small regular style and replaces the family alone, so size and
             // color stay in step with the theme.
             TextStyle style = smRegular(theme.textPrimary);
             style.family = QStringLiteral("monospace");
             return style;
         }});
    // Ignored drops the address's own width from the layout's reckoning. A long address therefore
    // cannot push the copy button out of the card; the stretch of 1 gives the text whatever room
    // is left.
    m_addressText->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    address->addWidget(m_addressText, 1);
    // Without an API host there is nothing to copy.
    m_copy = new CusButton({.labelKey = &l10n::copyLink,
                            .glyph = VornaIcon{QStringLiteral("content_copy")},
                            .outlined = true,
                            .disabled = m_address.isEmpty(),
                            .onPressed = [this] { launch(copyAddress()); }});
    // The button's label says only that something is copied, so the name for screen readers adds
    // what it is.
    m_copy->setAccessibleName(l10n::copyLink(this) + u' ' + l10n::aiConnAddressLabel(this));
    address->addWidget(m_copy);
    column->addWidget(address);

    column->addWidget(new SectionLabel(&l10n::aiConnHowTitle));
    auto *steps = new VornaCard(VornaCard::Direction::column, kAiCardPadding);
    steps->boxLayout()->setSpacing(Spacing::s12);
    auto *first = new QWidget;
    auto *firstColumn = new QVBoxLayout(first);
    firstColumn->setContentsMargins(0, 0, 0, 0);
    firstColumn->addWidget(bodyText(m_inDirectory ? TextKey(&l10n::aiConnStepClaudeDirectory)
                                                  : TextKey(&l10n::aiConnStepClaude),
                                    ColorRole::textPrimary));
    // Shown under the same condition as the directory wording of step 1, so text and button belong
    // together. The address is looked up when the button is pressed, not when the page is built.
    if (m_inDirectory) {
        firstColumn->addWidget(new VornaTextButton(&l10n::aiConnOpenClaudeBtn, [this] {
            launch(open(aiSetting("VORNA_CLAUDE_DIRECTORY_URL")));
        }),
                               0, Qt::AlignLeft);
    }
    steps->addWidget(step(1, first));
    steps->addWidget(step(2, bodyText(&l10n::aiConnStepChatGpt, ColorRole::textPrimary)));
    steps->addWidget(step(3, bodyText(&l10n::aiConnStepSignIn, ColorRole::textPrimary)));
    column->addWidget(steps);

    column->addWidget(new SectionLabel(&l10n::aiConnAskTitle));
    // Stays empty here; showRole puts the chips in and swaps them when the role changes.
    m_promptsBox = new QVBoxLayout;
    column->addLayout(m_promptsBox);

    auto *safety = new VornaCard(VornaCard::Direction::row, kAiCardPadding);
    safety->boxLayout()->setSpacing(Spacing::s12);
    safety->addWidget(new KitGlyph(VornaIcon{QStringLiteral("shield")}, 24,
                                   ColorRole::primaryOnSurface));
    auto *safetyTexts = new QWidget;
    auto *safetyColumn = new QVBoxLayout(safetyTexts);
    safetyColumn->setContentsMargins(0, 0, 0, 0);
    safetyColumn->setSpacing(Spacing::s4);
    safetyColumn->addWidget(new KitText({.key = &l10n::aiConnSafeTitle,
                                         .style = TextLook{TextStyleName::smSemibold,
                                                           ColorRole::textPrimary}}));
    safetyColumn->addWidget(bodyText(&l10n::aiConnSafeBody));
    safety->addWidget(safetyTexts, 1);
    column->addWidget(safety);

    column->addWidget(new SectionLabel(&l10n::aiConnConnectedTitle));
    auto *apps = new QWidget;
    m_apps = new QVBoxLayout(apps);
    m_apps->setContentsMargins(0, 0, 0, 0);
    m_apps->setSpacing(10);
    // The read state wraps the list of apps alone, so loading and errors leave the rest of the
    // page usable. Retry only starts the load; its result comes back through the listener to
    // showApps.
    m_readState = new ReadStateView({.onRetry = [this] { launch(m_cubit->load()); }, .child = apps});
    column->addWidget(m_readState);

    column->addWidget(new CusButton({.labelKey = &l10n::aiConnGuideBtn,
                                     .glyph = VornaIcon{QStringLiteral("open_in_new")},
                                     .outlined = true,
                                     .onPressed = [this] { launch(open(aiSetting("VORNA_AI_GUIDE_URL"))); }}));
    m_admin = new CusButton({.labelKey = &l10n::adminAiAppsTitle,
                             .glyph = VornaIcon{QStringLiteral("auto_awesome")},
                             .outlined = true,
                             .onPressed = [this] {
                                 // The navigator is looked up at the press, and without one
                                 // nothing happens. It goes in as a parameter, not a capture: a
                                 // coroutine's frame keeps its parameters, whereas captures would
                                 // die with the temporary lambda at the end of this statement. The
                                 // QPointer reads as null if the navigator has been deleted by the
                                 // time the body checks it.
                                 if (VornaNavigator *navigator = VornaNavigator::of(this))
                                     launch([](QPointer<VornaNavigator> nav) -> QCoro::Task<void> {
                                         if (nav)
                                             co_await nav->push(kAdminOAuthClientsRoute);
                                     }(navigator));
                             }});
    column->addWidget(m_admin);
    column->addStretch(1);
    return content;
}

// Replaces the example prompts and shows or hides the admin button to suit m_role. It needs the
// widgets of buildBody, so it cannot run before that.
void AiIntegrationsPage::showRole()
{
    retireLayoutItems(m_promptsBox);
    // These pointers lead to the chips just retired, so they must go with them.
    m_prompts.clear();
    auto *chips = new FlowRow(8);
    for (const TextKey &prompt : examplePrompts(m_role)) {
        auto *chip = new RoundedPanel({.radius = kAiChipRadius,
                                       .fill = [](const VornaTheme &theme) { return theme.accentTint; }});
        auto *chipLayout = new QHBoxLayout(chip);
        chipLayout->setContentsMargins(Spacing::s12, Spacing::s8, Spacing::s12, Spacing::s8);
        // prompt is captured by copy because the vector it refers to is gone after the loop, while
        // the text may be read again later. The curly quotes are added around the translated text,
        // and a prompt with no text gives an empty pair.
        auto *text = new KitText({.key = [prompt](const QWidget *context) -> QString {
                                      return QStringLiteral("\u201C") + prompt.read(context).value_or(QString()) +
                                             QStringLiteral("\u201D");
                                  },
                                  .style = TextLook{TextStyleName::smRegular, ColorRole::onAccentTint}});
        chipLayout->addWidget(text);
        m_prompts << text;
        chips->add(chip);
    }
    m_promptsBox->addWidget(chips);
    m_admin->setVisible(m_role == UserType::admin);
}

// Reads the cubit's state, not the tiles, so the skeleton's made-up app is not reported. The list
// is empty unless the state is loaded. Its filter and titles match those of showApps; change them
// together.
QStringList AiIntegrationsPage::connectedApps() const
{
    QStringList titles;
    if (const auto *loaded = m_cubit->state().as<SessionsLoaded>()) {
        for (const SessionModel &session : loaded->items) {
            if (session.isAi())
                titles << appTitle(this, session);
        }
    }
    return titles;
}

// Draws the cubit's current state from scratch: the skeleton while loading, a tile for each AI
// session or the "none" card once loaded, and no tiles on an error, which the read state shows
// instead. The listener runs it for each new state, so it must leave nothing over from the last
// one.
void AiIntegrationsPage::showApps()
{
    const SessionsState &state = m_cubit->state();
    const SessionsError *error = state.as<SessionsError>();
    // The initial state counts as loading, so the page does not look empty in the moment before
    // the first load begins.
    const bool loading = state.is<SessionsInitial>() || state.is<SessionsLoading>();
    m_readState->setLoading(loading);
    // Passing nullopt clears an earlier error, for instance after a retry that worked.
    m_readState->setError(error ? std::optional<QString>(messageCode(error->code, this))
                                : std::nullopt);
    retireLayoutItems(m_apps);
    std::vector<SessionModel> apps;
    if (loading) {
        // The skeleton takes the shape of one connected app.
        const QDateTime now = QDateTime::currentDateTimeUtc();
        apps.push_back({.familyId = QStringLiteral("placeholder"), .firstSeenAt = now,
                        .lastUsedAt = now, .deviceKind = QStringLiteral("ai"),
                        .clientName = QStringLiteral("Claude")});
    } else if (const auto *loaded = state.as<SessionsLoaded>()) {
        for (const SessionModel &session : loaded->items) {
            if (session.isAi())
                apps.push_back(session);
        }
        // The account may have sessions without any AI app among them: a phone and a watch leave
        // apps empty and bring up this card. An error does not come here, so a failed load is not
        // mistaken for having no apps.
        if (apps.empty()) {
            auto *none = new VornaCard(VornaCard::Direction::column, kAiCardPadding);
            none->addWidget(new KitText({.key = &l10n::aiConnNoneConnected,
                                         .style = TextLook{TextStyleName::smRegular,
                                                           ColorRole::textSecondary},
                                         .alignment = Qt::AlignHCenter}));
            m_apps->addWidget(none);
            return;
        }
    }
    for (const SessionModel &app : apps) {
        auto *tile = new VornaCard(VornaCard::Direction::row, kAiCardPadding);
        tile->boxLayout()->setSpacing(Spacing::s12);
        auto *texts = new QWidget;
        auto *textColumn = new QVBoxLayout(texts);
        textColumn->setContentsMargins(0, 0, 0, 0);
        textColumn->setSpacing(Spacing::s4);
        // Each text function captures its value by copy, since apps ends with this method and the
        // texts may be read again after it.
        textColumn->addWidget(new KitText(
            {.key = [app](const QWidget *context) { return appTitle(context, app); },
             .style = TextLook{TextStyleName::smSemibold, ColorRole::textPrimary}}));
        textColumn->addWidget(new KitText(
            {.key = [at = app.firstSeenAt](const QWidget *context) {
                 // The day is the one in Kathmandu, 5 hours 45 minutes ahead of UTC: a first
                 // sighting at 20:00 UTC on 1 March is shown as 2 March.
                 return l10n::aiConnConnectedOn(context, formatInKathmandu(at, QStringLiteral("yMMMd")));
             },
             .style = TextLook{TextStyleName::xsRegular, ColorRole::textSecondary}}));
        // A session without a last use gets no such line, in place of a made-up time.
        if (app.lastUsedAt) {
            textColumn->addWidget(new KitText(
                {.key = [at = *app.lastUsedAt](const QWidget *context) -> QString {
                     return l10n::lastActive(context) + QStringLiteral(": ") + timeAgo(context, at);
                 },
                 .style = TextLook{TextStyleName::xsRegular, ColorRole::textSecondary}}));
        }
        tile->addWidget(texts, 1);
        // The button keeps the id by itself, because the next state may replace the session list
        // it came from.
        const QString familyId = app.familyId;
        auto *disconnectButton = new VornaTextButton(&l10n::aiConnDisconnect, [this, familyId] {
            launch(disconnect(familyId));
        });
        // At least 48 by 48, so the short text is still easy to hit with a finger.
        disconnectButton->setMinimumSize(48, 48);
        tile->addWidget(disconnectButton);
        m_apps->addWidget(tile);
    }
}

// Nothing is awaited here, so the copy and the message happen in one go. The check on an empty
// address repeats the disabled state of the button and keeps the clipboard from being overwritten
// with nothing.
QCoro::Task<void> AiIntegrationsPage::copyAddress()
{
    if (m_address.isEmpty())
        co_return;
    QGuiApplication::clipboard()->setText(m_address);
    showSnack(this, l10n::aiConnAddressCopied(this), SnackType::success);
}

// address is a value because the coroutine can outlive the press that started it, and a reference
// to the caller's temporary would dangle. The owner ties the wait to this page.
QCoro::Task<void> AiIntegrationsPage::open(QString address)
{
    const Owner owner(this);
    UrlLauncher launcher;
    co_await owner.call(launcher.open(this, address));
}

// Asks first, then revokes the session and reports the outcome in a snack. It does not touch the
// tiles: they change only when the cubit gives out a new state. The name hides QObject::disconnect
// within this class, so a call to Qt's own needs the QObject:: prefix.
QCoro::Task<void> AiIntegrationsPage::disconnect(QString familyId)
{
    const Owner owner(this);
    VornaSheetBuilder builder = [this](VornaSheet &sheet) {
        // Yes closes the sheet with true, which becomes the result awaited below.
        return new DailogueYesNoBottomSheet({.onYes = [&sheet] { sheet.closeSheet(true); },
                                             .title = l10n::aiConnDisconnectConfirm(this),
                                             .message = l10n::aiConnDisconnectBody(this),
                                             .danger = true},
                                            &sheet);
    };
    auto asking = showVornaSheet<bool>(this, builder, {.backgroundColor = ColorRole::transparent});
    const std::optional<bool> yes = co_await owner.call(std::move(asking));
    // A sheet closed without an answer gives no value and counts as no, so only an explicit yes
    // goes on to revoke.
    if (!yes || !*yes)
        co_return;
    QCoro::Task<void> revoking = asApiFailure(m_cubit->revoke(familyId));
    // attempt hands a failure back as a value where call would throw it, so both outcomes can be
    // told to the user here.
    const Outcome<void> done = co_await owner.attempt(std::move(revoking));
    if (done)
        showSnack(this, l10n::aiConnDisconnected(this), SnackType::success);
    else
        showSnack(this, messageCode(done.error().code(), this), SnackType::error);
}

}  // namespace vorna
