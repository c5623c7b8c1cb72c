/*
 * Draws the admin list of registered OAuth clients from the states of a cubit and passes the
 * user's actions back to it. The constructor subscribes show() to the cubit, draws the current
 * state and then starts a load. From there a new state makes show() empty the column and build the
 * cards again, so pointers to the buttons and the heading last no longer than one state. Until a
 * state is loaded, placeholder() supplies the content. Deleting, loading more and refreshing are
 * coroutines that await the cubit: the cards change through show(), while the coroutines add just
 * the sheet and the snacks.
 */
#include "admin_oauth_clients_page.h"

#include "core/bloc/owner.h"
#include "core/frame/fit_row.h"
#include "core/frame/section_label.h"
#include "core/frame/vorna_app_bar.h"
#include "core/frame/vorna_card.h"
#include "core/frame/vorna_scaffold.h"
#include "core/frame/vorna_text_button.h"
#include "core/illustration/igniting_flame.h"
#include "core/network/api_exception.h"
#include "core/network/message_code.h"
#include "core/theme/kit_metrics.h"
#include "core/utils/date_utils.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/kit/height_follows_width.h"
#include "core/widget/kit/kit_divider.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/kit/kit_widget.h"
#include "core/widget/kit/retire_layout_items.h"
#include "core/widget/lists/read_state_view.h"
#include "core/widget/sheets/dailogue_yes_no_bottom_sheet.h"
#include "core/widget/sheets/vorna_sheet.h"
#include "l10n/l10n.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QTimeZone>
#include <QVBoxLayout>
#include <QtMath>

namespace vorna {

namespace {

constexpr int kOAuthLoaderSize = 28;

// The client id on one line in a monospace face, selectable with the mouse and the keyboard
// so that it can be copied; drawn smaller (down to half its size) where its line is narrower
// than the id, never broken or cut.
class OAuthClientIdText final : public KitWidget
{
public:
    explicit OAuthClientIdText(const QString &clientId, QWidget *parent = nullptr)
        : KitWidget(parent)
        , m_label(new QLabel(clientId, this))
    {
        // The height depends on the width because a narrower line takes a smaller font; the flag
        // here and hasHeightForWidth() both tell layouts to ask heightForWidth().
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Maximum);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
        // Plain text keeps QLabel from guessing at rich text, so an id that holds markup is shown
        // character by character.
        m_label->setTextFormat(Qt::PlainText);
        m_label->setTextInteractionFlags(Qt::TextSelectableByMouse |
                                         Qt::TextSelectableByKeyboard);
        // Must follow setTextInteractionFlags(), which sets a focus policy of its own and would
        // overwrite this one; without Tab focus the keyboard could not reach the id to select it.
        m_label->setFocusPolicy(Qt::TabFocus);
        m_label->setAccessibleName(clientId);
        restyle();
    }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override
    {
        // One line of the font that fits this width, so the height shrinks together with the text.
        return QFontMetrics(fontFor(width)).height();
    }
    // The id at its full size: a row gives it that room where it has it.
    QSize sizeHint() const override
    {
        // The extra pixel is needed because fontFor() shrinks while the text is as wide as the
        // room or wider: an id 200 wide keeps its full size at 201 but loses a pixel at 200.
        const int natural = advance(fullFont()) + 1;
        return {natural, heightForWidth(hintWidth(*this, natural))};
    }
    QSize minimumSizeHint() const override
    {
        // A least width of 1 lets a layout squeeze the id below its natural width, which leaves
        // the fitting to fontFor(). The height follows the present width, raised to 1 while the
        // widget has none.
        return {1, heightForWidth(qMax(1, width()))};
    }

protected:
    void appearanceChanged() override
    {
        restyle();
        KitWidget::appearanceChanged();
    }
    bool event(QEvent *event) override
    {
        // Made before it is placed: its page's look and text scale apply once it is shown.
        if (event->type() == QEvent::Show)
            restyle();
        return KitWidget::event(event);
    }
    void resizeEvent(QResizeEvent *event) override
    {
        // The label is fitted to the new width first; then the height, which may change with the
        // font, is brought into line.
        KitWidget::resizeEvent(event);
        fit();
        refitHeight(*this, *event);
    }

private:
    static constexpr qreal kLeast = 0.5;

    TextStyle style() const { return xsRegular(theme().textSecondary); }
    QFont fullFont() const
    {
        QFont mono = fontOf(style());
        // Only the family and the style hint differ from the page's text style, so size and weight
        // still follow the theme. The hint steers Qt to another monospace face if the named one
        // can't be matched.
        mono.setFamilies({QFontDatabase::systemFont(QFontDatabase::FixedFont).family()});
        mono.setStyleHint(QFont::Monospace);
        return mono;
    }
    int advance(const QFont &font) const
    {
        return qCeil(QFontMetricsF(font).horizontalAdvance(m_label->text()));
    }
    // The full font, or a smaller one by whole pixels while the id is wider than width.
    QFont fontFor(int width) const
    {
        QFont font = fullFont();
        const int full = font.pixelSize();
        // The size falls a pixel at a time until the id is narrower than width or the floor is
        // reached. With a full size of 13 the floor is qCeil(6.5) = 7, so 7 is the last size
        // tried, even if the id is still wider. Text is measured again at each size, since glyph
        // widths need not scale evenly.
        for (int size = full; advance(font) >= width && size > qCeil(full * kLeast);) {
            --size;
            font.setPixelSize(size);
        }
        return font;
    }
    void fit()
    {
        m_label->setFont(fontFor(width()));
        m_label->setGeometry(rect());
    }
    void restyle()
    {
        const TextStyle shown = style();
        // Starts from the label's own palette so that roles not set here keep their colours; the
        // two highlight roles colour the selected part of the id.
        QPalette palette = m_label->palette();
        palette.setColor(QPalette::WindowText, shown.color);
        palette.setColor(QPalette::Highlight, theme().primaryTint);
        palette.setColor(QPalette::HighlightedText, theme().textPrimary);
        m_label->setPalette(palette);
        // The font comes from the style as well as the width, so a new look needs a new fit, and
        // updateGeometry() tells the layout that the size hints may have changed.
        fit();
        updateGeometry();
    }

    QLabel *m_label;
};

KitText *oauthText(TextKey key, TextLook look)
{
    return new KitText({.key = std::move(key), .style = look});
}

// Builds one client's card and hands its delete button back through button, which must not be
// null, so that show() can list it. The button is disabled while deleting is true, which keeps a
// second delete of the same client from being started there.
QWidget *clientCard(const AdminOAuthClientModel &client, bool deleting,
                    std::function<void()> onDelete, VornaTextButton **button)
{
    auto *card = new VornaCard(VornaCard::Direction::column, Spacing::s14);
    auto *lead = new QWidget;
    auto *texts = new QVBoxLayout(lead);
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(Spacing::s4);
    // Copied because the text function outlives this call, whereas client is a reference into a
    // state that may be replaced. The same holds for the values captured below.
    const QString name = client.clientName;
    texts->addWidget(new KitText(
        {.key = [name](const QWidget *c) { return name.isEmpty() ? l10n::adminAiAppsUnnamed(c) : name; },
         .style = TextLook{TextStyleName::mdSemibold, ColorRole::textPrimary}}));
    texts->addWidget(new OAuthClientIdText(client.clientId));
    // A client without redirect hosts gets no line at all, rather than a label with nothing after
    // it.
    if (const QStringList hosts = client.redirectHosts(); !hosts.isEmpty()) {
        const QString joined = hosts.join(QStringLiteral(", "));
        texts->addWidget(oauthText(
            [joined](const QWidget *c) { return l10n::adminAiAppsReturnsTo(c, joined); },
            TextLook{TextStyleName::smRegular, ColorRole::textSecondary}));
    }
    if (client.createdAt) {
        const QDateTime created = *client.createdAt;
        texts->addWidget(oauthText(
            [created](const QWidget *c) {
                // The day is the one in Kathmandu, 5:45 ahead of UTC, so a client registered at
                // 18:15 UTC or later shows the next date.
                return l10n::adminAiAppsRegisteredOn(
                    c, formatInKathmandu(created, QStringLiteral("yMMMd")));
            },
            TextLook{TextStyleName::smRegular, ColorRole::textSecondary}));
    }
    auto *remove = new VornaTextButton(TextKey(&l10n::adminAiAppsDelete), std::move(onDelete));
    remove->setColors(ColorRole::danger, ColorRole::surface);
    remove->setEnabled(!deleting);
    *button = remove;
    // Delete beside the texts while each of their lines, the id's whole, fits beside it; else
    // under them.
    card->addWidget(new FitRow({.lead = lead, .trail = remove, .alignTop = true}));
    return card;
}

QWidget *connectionsCard(const std::vector<AiConnectionCountModel> &connections)
{
    auto *card = new VornaCard(VornaCard::Direction::column, Spacing::s14);
    card->boxLayout()->setSpacing(Spacing::s8);
    if (connections.empty()) {
        card->addWidget(oauthText(&l10n::adminAiAppsNoneConnected,
                                  TextLook{TextStyleName::smRegular, ColorRole::textSecondary}));
        return card;
    }
    bool first = true;
    for (const AiConnectionCountModel &connection : connections) {
        // exchange() yields true for the first row alone, so dividers stand between rows: three
        // connections get two, a single one gets none.
        if (!std::exchange(first, false))
            card->addWidget(new KitDivider);
        auto *row = new QHBoxLayout;
        const QString name = connection.clientName;
        // The stretch of 1 gives spare width to the name and so pushes the number of people to the
        // far edge.
        row->addWidget(oauthText(
            [name](const QWidget *c) { return name.isEmpty() ? l10n::aiSessionLabel(c) : name; },
            TextLook{TextStyleName::smSemibold, ColorRole::textPrimary}), 1);
        const qint64 users = connection.users;
        row->addWidget(oauthText(
            [users](const QWidget *c) { return l10n::adminAiAppsPeople(c, QString::number(users)); },
            TextLook{TextStyleName::smRegular, ColorRole::textSecondary}));
        card->boxLayout()->addLayout(row);
    }
    return card;
}

}  // namespace

const AdminOAuthClientsState &AdminOAuthClientsPage::placeholder()
{
    // Built on the first call and shared from then on, so the reference returned stays valid for
    // the rest of the program.
    static const AdminOAuthClientsState shape = [] {
        AdminOAuthClientsState state{.status = AdminOAuthClientsState::Status::loaded,
                                     .connections = {{.clientName = QStringLiteral("Claude"),
                                                      .users = 1}},
                                     .total = 3};
        // Three made-up clients, matching the total of 3 above, with ids and dates of plausible
        // length so that the cards have lines of a realistic shape.
        for (const char *id : {"0", "1", "2"})
            state.clients.push_back(
                {.id = QString::fromLatin1(id),
                 .clientId = QStringLiteral("vor_mcp_") + QString(24, u'x'),
                 .clientName = QStringLiteral("Claude"),
                 .redirectUris = {QStringLiteral("https://claude.ai/api/mcp/auth_callback")},
                 .createdAt = QDateTime(QDate(2026, 9, 30), QTime(0, 0), Qt::UTC)});
        return state;
    }();
    return shape;
}

AdminOAuthClientsPage::AdminOAuthClientsPage(std::unique_ptr<AdminOAuthClientsCubit> cubit,
                                             QWidget *parent)
    : QWidget(parent)
    , m_cubit(std::move(cubit))
    , m_list(new QWidget)
    , m_column(new QVBoxLayout(m_list))
{
    m_column->setContentsMargins(Spacing::s16, Spacing::s16, Spacing::s16, Spacing::s16);
    m_column->setSpacing(Spacing::s12);
    m_state = new ReadStateView({.loading = true,
                                 .onRetry = [this] { m_cubit->load(); },
                                 .child = VornaScaffold::scrollingBody(m_list),
                                 .errorIcon = {QStringLiteral("error_outline")},
                                 .onRefresh = [this] { return refresh(); }});
    auto *frame = new VornaScaffold(
        {.appBar = new VornaAppBar(TextKey(&l10n::adminAiAppsTitle)), .body = m_state}, this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
    // Subscribed before load() so that no state from it is missed. The explicit show() draws the
    // state the cubit already holds, which the page needs before the first change arrives.
    m_subscription =
        m_cubit->listen([this](const AdminOAuthClientsState &state) { show(state); });
    show(m_cubit->state());
    m_cubit->load();
}

AdminOAuthClientsPage::~AdminOAuthClientsPage()
{
    // The subscription ends before the cubit closes, so that closing can't call show() on a page
    // that is being destroyed.
    m_subscription = {};
    m_cubit->close();
}

QCoro::Task<void> AdminOAuthClientsPage::refresh()
{
    const Owner owner(this);
    co_await owner.call(m_cubit->reload(true));
}

void AdminOAuthClientsPage::show(const AdminOAuthClientsState &state)
{
    m_state->setLoading(state.isLoading());
    m_state->setError(state.status == AdminOAuthClientsState::Status::error
                          ? std::optional<QString>(messageCode(state.errorCode, this))
                          : std::nullopt);
    // Both the loading and the error state fall back to the placeholder here, as neither has
    // clients of its own to draw.
    const AdminOAuthClientsState &shown = state.isLoaded() ? state : placeholder();
    // The old widgets leave the column before new ones enter, and the pointers to them are cleared
    // in the same step so that the accessors don't hand out retired buttons.
    retireLayoutItems(m_column);
    m_loadMore = nullptr;
    m_deleteButtons.clear();
    m_column->addWidget(oauthText(&l10n::adminAiAppsIntro,
                                  TextLook{TextStyleName::smRegular, ColorRole::textSecondary}));
    m_column->addWidget(new SectionLabel(TextKey(&l10n::adminAiAppsConnectedTitle)));
    m_column->addWidget(connectionsCard(shown.connections));
    const qint64 total = shown.total;
    m_registered = new KitText(
        {.key = [total](const QWidget *c) {
             return l10n::adminAiAppsRegisteredTitle(c, QString::number(total));
         },
         .style = TextLook{TextStyleName::mdSemibold, ColorRole::textPrimary}});
    m_column->addWidget(m_registered);
    for (const AdminOAuthClientModel &client : shown.clients) {
        // The check for a loaded state keeps ids of deletes in progress from being matched against
        // the placeholder's invented ids.
        const bool deleting = state.isLoaded() && state.deleting.contains(client.id);
        VornaTextButton *remove = nullptr;
        // The handler captures the client by value and confirmAndDelete() takes it by value too,
        // since the card and the state it came from can both be replaced while the sheet is open.
        m_column->addWidget(clientCard(
            client, deleting, [this, client] { launch(confirmAndDelete(client)); }, &remove));
        m_deleteButtons.append(remove);
    }
    if (shown.clients.empty()) {
        auto *empty = new VornaCard(VornaCard::Direction::column, Spacing::s14);
        empty->addWidget(oauthText(&l10n::adminAiAppsEmpty,
                                   TextLook{TextStyleName::smRegular, ColorRole::textSecondary}));
        m_column->addWidget(empty);
    }
    if (shown.hasMore) {
        // While a page is on its way the loader takes the button's place, so m_loadMore stays null
        // and a second request can't be started from here.
        if (shown.loadingMore) {
            m_column->addWidget(new IgnitingFlame(kOAuthLoaderSize), 0, Qt::AlignHCenter);
        } else {
            m_loadMore = new VornaTextButton(TextKey(&l10n::adminSupportLoadMoreBtn),
                                             [this] { launch(loadMore()); });
            m_column->addWidget(m_loadMore, 0, Qt::AlignHCenter);
        }
    }
    m_column->addStretch(1);
}

// Asks in a sheet, then deletes through the cubit and reports the outcome in a snack. The card's
// disabled button and its removal are not handled here; they come from the states that show()
// draws.
QCoro::Task<void> AdminOAuthClientsPage::confirmAndDelete(AdminOAuthClientModel client)
{
    const Owner owner(this);
    const QString title = l10n::adminAiAppsDeleteConfirm(this);
    const QString message = l10n::adminAiAppsDeleteBody(this);
    const VornaSheetBuilder sheet = [title, message](VornaSheet &host) -> QWidget * {
        return new DailogueYesNoBottomSheet({.onYes = [&host] { host.closeSheet(true); },
                                             .title = title,
                                             .message = message,
                                             .danger = true},
                                            &host);
    };
    const std::optional<bool> yes = co_await owner.call(
        showVornaSheet<bool>(this, sheet, {.backgroundColor = ColorRole::transparent}));
    // An empty result means the sheet closed without an answer; it counts as a no, just like
    // false.
    if (!yes || !*yes)
        co_return;
    const WriteResult<bool> result = co_await owner.call(m_cubit->remove(client.id));
    if (result.written())
        showSnack(this, l10n::adminAiAppsDeleted(this), SnackType::success);
    else if (result.end != WriteEnd::busy)
        showSnack(this, messageCode(result.code(), this), SnackType::error);
}

QCoro::Task<void> AdminOAuthClientsPage::loadMore()
{
    const Owner owner(this);
    const bool added = co_await owner.call(m_cubit->loadMore());
    if (!added)
        showSnack(this, l10n::adminAiAppsLoadMoreFailed(this), SnackType::error);
}

}  // namespace vorna
