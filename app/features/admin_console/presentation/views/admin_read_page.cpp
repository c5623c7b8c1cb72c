/*
 * Builds the shared frame of a page around one read: app bar, connectivity wrapper, state view and
 * a scrolled column of rows with the empty view below them. The derived page supplies load and
 * refresh, fills rows() itself and reports its state through showLoading(), showError() or
 * showRows(). Each of these sets both the loading flag and the error, so nothing of the state
 * before is left over.
 */
#include "admin_read_page.h"

#include "core/bloc/owner.h"
#include "core/frame/vorna_app_bar.h"
#include "core/frame/vorna_scaffold.h"
#include "core/network/message_code.h"
#include "core/text/text_look.h"
#include "core/theme/kit_metrics.h"
#include "core/widget/feedback/connectivity_wrapper.h"
#include "core/widget/kit/retire_layout_items.h"
#include "core/widget/lists/keyed_empty_data.h"
#include "core/widget/lists/read_state_view.h"

#include <QVBoxLayout>

namespace vorna {

// The load and refresh functions are only stored here, for retry, pull and reconnect. The first
// load is up to the derived page or its owner, although the view already starts in the loading
// look.
AdminReadPage::AdminReadPage(Args args, QWidget *parent)
    : QWidget(parent)
    , m_args(std::move(args))
    , m_list(new QWidget)
    , m_rows(new QVBoxLayout)
{
    auto *appBar = new VornaAppBar(m_args.title, this);
    auto *column = new QVBoxLayout(m_list);
    column->setContentsMargins(Spacing::s16, Spacing::s16, Spacing::s16, Spacing::s16);
    column->setSpacing(Spacing::s8);
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(Spacing::s8);
    column->addLayout(m_rows);
    m_empty = new KeyedEmptyData(
        {.icon = m_args.emptyIcon, .title = m_args.emptyTitle, .subtitle = m_args.emptyBody});
    m_empty->hide();
    column->addWidget(m_empty, 1);
    column->addStretch(1);
    m_state = new ReadStateView({.loading = true,
                                 .onRetry = [this] { m_args.load(); },
                                 .child = VornaScaffold::scrollingBody(m_list),
                                 .errorIcon = {QStringLiteral("error_outline")},
                                 .onRefresh = [this] { return pull(); }});
    auto *body = new QWidget;
    m_body = new QVBoxLayout(body);
    m_body->setContentsMargins(0, 0, 0, 0);
    m_body->setSpacing(0);
    m_body->addWidget(m_state, 1);
    m_connectivity = new ConnectivityWrapper(body, [this](bool online) {
        if (online)
            m_args.load();
    });
    auto *frame = new VornaScaffold({.appBar = appBar, .body = m_connectivity}, this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
}

QCoro::Task<void> AdminReadPage::pull()
{
    const Owner owner(this);
    QCoro::Task<void> refreshed = m_args.refresh();
    co_await owner.call(std::move(refreshed));
}

void AdminReadPage::showLoading()
{
    m_state->setError(std::nullopt);
    m_state->setLoading(true);
}

void AdminReadPage::showError(const QString &code)
{
    // Loading is ended first, then the code is turned into a message in this page's context.
    m_state->setLoading(false);
    m_state->setError(messageCode(code, this));
}

void AdminReadPage::showRows(bool empty)
{
    m_state->setLoading(false);
    m_state->setError(std::nullopt);
    // Only the empty view is switched here; the caller must have cleared and filled rows() for
    // this state.
    m_empty->setVisible(empty);
}

void AdminReadPage::setBar(QWidget *bar)
{
    // Index 0 puts the bar above the state view, which has the stretch; a second bar would land
    // above the first.
    m_body->insertWidget(0, bar);
}

void AdminReadPage::clearRows()
{
    retireLayoutItems(m_rows);
}

}  // namespace vorna
