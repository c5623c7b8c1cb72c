/*
 * Loads a dealer's profile and shows its summary, an error with Retry, or a flame while neither is
 * there. load() changes m_summary and m_errorCode, and show() rebuilds the whole view from them,
 * so a change to either is visible only after show(). Each load takes a new generation number,
 * which lets a later load overrule an earlier one that is still waiting.
 */
#include "company_details_page.h"

#include "features/business/api/business_routes.h"

#include "core/bloc/owner.h"
#include "core/bloc/provider.h"
#include "core/frame/app_bar_button.h"
#include "core/frame/vorna_app_bar.h"
#include "core/frame/vorna_scaffold.h"
#include "core/illustration/igniting_flame.h"
#include "core/navigation/merchant_detail_views.h"
#include "core/navigation/vorna_navigator.h"
#include "core/network/message_code.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/kit/follow_language.h"
#include "core/widget/lists/empty_data.h"
#include "l10n/l10n.h"

#include <QVBoxLayout>

namespace vorna {

namespace {

constexpr int kCompanyFlame = 28;

}  // namespace

CompanyDetailsPage::CompanyDetailsPage(QString dealerId, QWidget *parent)
    : QWidget(parent)
    , m_dealerId(std::move(dealerId))
    , m_layout(new QVBoxLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    // This is the page's own show(), which hides QWidget::show() inside the class. It puts the
    // flame in place before the first load starts.
    show();
    launch(load());
}

QCoro::Task<void> CompanyDetailsPage::load(bool fresh)
{
    const Owner owner(this);
    // Two loads can overlap, as when one is asked for while another waits. If the first holds 1
    // and the second raises the counter to 2, the first finds 1 != 2 on return and leaves the
    // state alone.
    const quint64 generation = ++m_generation;
    const bool hadError = m_errorCode.has_value();
    m_errorCode.reset();
    if (hadError)
        show();
    const DealerProfileRepository profiles =
        (fresh ? DealerProfileRepository().fresh() : DealerProfileRepository()).ownedBy(owner);
    QCoro::Task<DealerProfileModel> fetching = asApiFailure(profiles.fetch(m_dealerId));
    auto profile = co_await owner.attempt(std::move(fetching));
    if (generation != m_generation)
        co_return;
    if (!profile) {
        // With a summary already on screen the failure goes to a snack and m_errorCode stays
        // empty, so the details are not replaced by the error view.
        if (m_summary) {
            showSnack(this, messageCode(profile.error().code(), this), SnackType::error);
            co_return;
        }
        m_errorCode = profile.error().code();
        show();
        co_return;
    }
    m_summary = profile->toSummary();
    show();
}

void CompanyDetailsPage::show()
{
    QWidget *old = m_view;
    // The old button belongs to the view being replaced, so editButton() must not go on returning
    // it.
    m_edit = nullptr;
    const MerchantDetailViews *views = ProviderScope::find<MerchantDetailViews>(this);
    if (m_summary && views) {
        auto *edit = new AppBarButton({QStringLiteral("edit")}, [this] { launch(this->edit()); });
        followLanguage(edit, [edit] {
            edit->setToolTip(l10n::editLabel(edit));
            edit->setAccessibleName(l10n::editLabel(edit));
        });
        m_edit = edit;
        m_view = views->make(*m_summary, {edit}, [this] { return load(true); }, this);
    } else {
        auto *content = new QWidget;
        auto *column = new QVBoxLayout(content);
        column->setContentsMargins(16, 16, 16, 16);
        if (m_errorCode) {
            column->addWidget(new EmptyData({.icon = {QStringLiteral("business_center")},
                                             .title = messageCode(*m_errorCode, this),
                                             .buttonText = l10n::retry(this),
                                             .onButtonTap = [this] { launch(load()); }}));
        } else {
            column->addWidget(new IgnitingFlame(kCompanyFlame), 1, Qt::AlignCenter);
        }
        auto *bar = new VornaAppBar(TextKey(&l10n::businessDetails));
        m_view = new VornaScaffold({.appBar = bar, .body = VornaScaffold::scrollingBody(content)},
                                   this);
    }
    m_layout->addWidget(m_view);
    // Retry sits inside the old view and can lead here from its own tap, so the view is hidden now
    // and deleted later from the event loop.
    if (old) {
        old->hide();
        old->deleteLater();
    }
}

QCoro::Task<void> CompanyDetailsPage::edit()
{
    const Owner owner(this);
    VornaNavigator *navigator = VornaNavigator::of(this);
    if (!navigator)
        co_return;
    // Waits until the pushed editor route is finished; the reload follows whatever the outcome
    // there.
    co_await owner.call(navigator->push(kCompanyDetailsEditRoute));
    co_await owner.call(load());
}

}  // namespace vorna
