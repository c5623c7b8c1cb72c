/*
 * Searches users and, after a confirmation, switches to the chosen one's session. Typing calls
 * run(), which records loading, results or error in members and has show() redraw the rows from
 * them. A counter of searches lets only the newest one store its answer. Tapping a card launches
 * choose(), which asks in a sheet and sends the switch through m_start; a failed switch is told in
 * a snack, apart from the search's own error label.
 */
#include "admin_sign_in_as_page.h"

#include "features/admin_console/presentation/widgets/admin_console_parts.h"

#include "core/auth/impersonation.h"
#include "core/auth/impersonation_identity.h"
#include "core/bloc/owner.h"
#include "core/bloc/provider.h"
#include "core/frame/kit_glyph.h"
#include "core/frame/vorna_app_bar.h"
#include "core/frame/vorna_scaffold.h"
#include "core/illustration/igniting_flame.h"
#include "core/network/message_code.h"
#include "core/text/text_look.h"
#include "core/theme/kit_metrics.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/fields/search_field.h"
#include "core/widget/kit/follow_language.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/kit/retire_layout_items.h"
#include "core/widget/sheets/vorna_sheet.h"
#include "core/widget/sheets/vorna_sheet_body.h"
#include "l10n/l10n.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QVBoxLayout>

namespace vorna {

namespace {

// The switch to another user's session; what it gave cannot be read back, so a lost answer
// leaves the next confirmation to send again.
struct SignInAsWrite final
{
    using Value = bool;

    // Held weakly: the write does not own the identity, and send() passes null if it has been
    // destroyed by then or was not found at all.
    QPointer<ImpersonationIdentity> identity;
    QString userId;

    QString figures() const { return userId; }
    QString keyAt(const QDateTime &) const { return {}; }
    QCoro::Task<bool> send(WriteAttempt) const
    {
        // The value carries no data; it says only that start() finished. An exception from start()
        // skips the co_return and leaves through the task.
        co_await Impersonation::start(identity.data(), userId);
        co_return true;
    }
};

// The comparison is exact, case included, and a role without a word of its own is shown as it
// came.
QString roleWord(const QWidget *context, const QString &role)
{
    if (role == u"owner")
        return l10n::signInAsRoleOwner(context);
    if (role == u"manager")
        return l10n::signInAsRoleManager(context);
    if (role == u"delivery")
        return l10n::signInAsRoleAgent(context);
    return role;
}

QString shownName(const SignInAsCandidate &candidate)
{
    // A user without a name is known by the phone number, on the card as well as in the
    // confirmation.
    return candidate.name.isEmpty() ? candidate.phone : candidate.name;
}

}  // namespace

AdminSignInAsPage::AdminSignInAsPage(QWidget *parent)
    : QWidget(parent)
    , m_rows(new QVBoxLayout)
{
    auto *appBar = new VornaAppBar(TextKey(&l10n::signInAsTitle), this);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(Spacing::s16, Spacing::s16, Spacing::s16, Spacing::s16);
    column->setSpacing(Spacing::s12);
    column->addWidget(new KitText({.key = &l10n::signInAsSub,
                                   .style = TextLook{TextStyleName::smRegular, ColorRole::textSecondary}}));
    // Waits for a pause of 300 ms in the typing, so that not each letter starts a search.
    m_search = new SearchField({.onChanged = [this](const QString &text) { launch(run(text)); },
                                .debounce = std::chrono::milliseconds(300)});
    followLanguage(m_search, [this] { m_search->editor()->setPlaceholderText(l10n::signInAsSearchPh(this)); });
    column->addWidget(m_search);
    m_flame = new IgnitingFlame(st::LoaderStyle{}.list);
    column->addWidget(m_flame, 0, Qt::AlignHCenter);
    m_errorLabel = new KitText({.style = TextLook{TextStyleName::smRegular, ColorRole::danger}});
    column->addWidget(m_errorLabel);
    m_rows->setSpacing(Spacing::s8);
    column->addLayout(m_rows);
    column->addStretch(1);
    auto *frame = new VornaScaffold({.appBar = appBar, .body = VornaScaffold::scrollingBody(content)}, this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
    // This is the page's own show(), which hides QWidget::show() by name: it sets the flame, the
    // error label and the rows from the members and does not make the page visible.
    show();
    // Focus is given from the event loop, once the constructor has returned; with the editor as
    // context the call is dropped if the editor is destroyed first.
    QTimer::singleShot(0, m_search->editor(), [editor = m_search->editor()] { editor->setFocus(); });
}

QList<QWidget *> AdminSignInAsPage::rows() const
{
    QList<QWidget *> shown;
    for (int i = 0; i < m_rows->count(); ++i) {
        if (QWidget *row = m_rows->itemAt(i)->widget())
            shown << row;
    }
    return shown;
}

QString AdminSignInAsPage::roleText(const QWidget *context, const SignInAsCandidate &candidate)
{
    // Being an administrator outranks memberships, which are then not listed; a user with neither
    // is a customer. Several memberships are joined, as in role · A, role · B, each role in the
    // context's language.
    if (candidate.isAdmin)
        return l10n::adminPage(context);
    if (candidate.memberships.empty())
        return l10n::newConversationCustomer(context);
    QStringList parts;
    for (const SignInAsCandidate::Membership &membership : candidate.memberships)
        parts << roleWord(context, membership.role) + QStringLiteral(" · ") + membership.dealerName;
    return parts.join(QStringLiteral(", "));
}

QCoro::Task<void> AdminSignInAsPage::run(QString query)
{
    const Owner owner(this);
    // Counted before the length check, so that clearing the field also outdates a search under
    // way. When search 4 answers after search 5 began, 4 != 5 and its answer is dropped.
    const int search = ++m_searches;
    const QString trimmed = query.trimmed();
    // Below two characters after trimming nothing is sent, and the results and error of the last
    // search are removed.
    if (trimmed.size() < 2) {
        m_results.clear();
        m_error.reset();
        m_loading = false;
        show();
        co_return;
    }
    m_loading = true;
    show();
    QCoro::Task<std::vector<SignInAsCandidate>> searching = asApiFailure(Impersonation::search(trimmed));
    Outcome<std::vector<SignInAsCandidate>> found = co_await owner.attempt(std::move(searching));
    // Leaves before any member is changed: the loading flag now belongs to the newer search.
    if (search != m_searches)
        co_return;
    if (found) {
        m_results = std::move(found).value();
        m_error.reset();
    } else {
        // The old results stay in m_results but are not drawn, since show() stops at an error; the
        // next success replaces them.
        m_error = messageCode(found.error().code(), this);
    }
    m_loading = false;
    show();
}

void AdminSignInAsPage::show()
{
    retireLayoutItems(m_rows);
    m_flame->setVisible(m_loading);
    m_errorLabel->setVisible(!m_loading && m_error.has_value());
    m_errorLabel->setText(m_error.value_or(QString()));
    // While loading or after an error the rows stay cleared, so old results cannot be tapped.
    if (m_loading || m_error)
        return;
    for (const SignInAsCandidate &candidate : m_results) {
        const bool choosable = canChoose(candidate);
        // The card holds a copy of the candidate, because the next search replaces m_results. A
        // candidate who cannot be chosen gets an empty function and, below, half opacity in place
        // of the login glyph.
        auto *row = new AdminCard(choosable ? std::function<void()>([this, candidate] { launch(choose(candidate)); })
                                            : std::function<void()>());
        row->setTapName(shownName(candidate));
        auto *line = new QHBoxLayout;
        line->setSpacing(Spacing::s8);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(Spacing::s2);
        texts->addWidget(adminPlainText(shownName(candidate), TextStyleName::mdSemibold, ColorRole::textPrimary));
        const SignInAsCandidate shown = candidate;
        // The text is a function, not a string, so the role words can be read again for another
        // language; it works on its own copy of the candidate.
        texts->addWidget(new KitText({.key = [shown](const QWidget *c) -> QString {
                                          return shown.phone + QStringLiteral(" · ") + roleText(c, shown);
                                      },
                                      .style = TextLook{TextStyleName::smRegular, ColorRole::textMuted},
                                      .maxLines = 2}));
        line->addLayout(texts, 1);
        if (choosable)
            line->addWidget(new KitGlyph({QStringLiteral("login")}, IconSize::s20, ColorRole::primaryOnSurface));
        row->column()->addLayout(line);
        if (!choosable) {
            auto *dim = new QGraphicsOpacityEffect(row);
            dim->setOpacity(0.5);
            row->setGraphicsEffect(dim);
        }
        m_rows->addWidget(row);
    }
}

QCoro::Task<void> AdminSignInAsPage::choose(SignInAsCandidate candidate)
{
    const Owner owner(this);
    // Both conditions are tested again here and not only when the card is built: a card can still
    // be tapped while a start is running.
    if (m_start.running() || !canChoose(candidate))
        co_return;
    const QString name = shownName(candidate);
    VornaSheetBuilder builder = [name](VornaSheet &sheet) {
        auto *body = new VornaSheetBody({}, &sheet);
        body->column()->addWidget(new KitText({.text = l10n::signInAsConfirmTitle(&sheet, name),
                                               .style = TextLook{TextStyleName::lgSemibold, ColorRole::textPrimary}}));
        body->column()->addWidget(new KitText({.key = &l10n::signInAsConfirmBody,
                                               .style = TextLook{TextStyleName::smRegular, ColorRole::textSecondary}}));
        body->actions()->addWidget(new CusButton(
            {.labelKey = &l10n::signInAsConfirmBtn, .onPressed = [&sheet] { sheet.closeSheet(true); }}));
        return body;
    };
    QCoro::Task<std::optional<bool>> asking =
        showVornaSheet<bool>(this, builder, {.showDragHandle = true, .useRootNavigator = true});
    // A sheet dismissed without the button gives no value, which counts as a no.
    const std::optional<bool> yes = co_await owner.call(std::move(asking));
    if (!yes.value_or(false))
        co_return;
    // The identity is looked up only after the yes, so it is the one provided at the moment of
    // sending.
    SignInAsWrite write{.identity = ProviderScope::find<ImpersonationIdentity>(this), .userId = candidate.id};
    QCoro::Task<WriteResult<bool>> starting = m_start.run(owner, std::move(write));
    const WriteResult<bool> result = co_await owner.call(std::move(starting));
    // Busy is still possible after the first test, since another start may have begun while the
    // sheet was open. Neither that nor a success shows a snack here.
    if (result.end == WriteEnd::busy || result.written())
        co_return;
    showSnack(this, messageCode(result.code(), this), SnackType::error);
}

}  // namespace vorna
