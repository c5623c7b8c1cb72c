/*
 * Switches a stacked layout between a content page, built once, and an error page, built anew each
 * time sync() finds an error. The setters only store a changed value and call sync(), where an
 * error wins over loading. The error card takes its label and its form from the view's
 * surroundings, so one built too early is marked and replaced when the view is shown. Scale and
 * motion reach the card and the placeholder through passLook(), without a rebuild.
 */
#include "read_state_view.h"

#include "core/widget/feedback/skeleton_loader.h"
#include "core/widget/feedback/vorna_state_card.h"
#include "empty_data.h"
#include "l10n/app_localizations.h"
#include "l10n/l10n.h"

#include <QEvent>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace vorna {

ReadStateView::ReadStateView(Args args, QWidget *parent)
    : KitWidget(parent)
    , m_onRetry(std::move(args.onRetry))
    , m_errorIcon(std::move(args.errorIcon))
    , m_loading(args.loading)
    , m_error(std::move(args.error))
    , m_child(args.child ? args.child : new QWidget)
{
    if (args.reducedMotion)
        setReducedMotion(*args.reducedMotion);
    m_stack = new QStackedLayout(this);
    m_contentPage = new QWidget;
    auto *contentLayout = new QVBoxLayout(m_contentPage);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    if (args.onRefresh) {
        m_refresh = new VornaRefreshIndicator(std::move(args.onRefresh), m_child);
        if (args.reducedMotion)
            m_refresh->setReducedMotion(*args.reducedMotion);
        contentLayout->addWidget(m_refresh);
    } else {
        contentLayout->addWidget(m_child);
    }
    m_skeleton = new SkeletonLoader(m_child, m_contentPage);
    m_stack->addWidget(m_contentPage);
    sync();
}

VornaStateCard *ReadStateView::errorCard() const
{
    // A replaced card lives on until its deferred deletion, so m_card may still point to it after
    // the error is cleared; m_error decides.
    return m_error ? m_card.data() : nullptr;
}

bool ReadStateView::showsSkeleton() const
{
    return !m_error && m_loading && m_skeleton->isActive();
}

void ReadStateView::setLoading(bool loading)
{
    if (loading == m_loading)
        return;
    m_loading = loading;
    sync();
}

void ReadStateView::setError(std::optional<QString> error)
{
    // The same text again keeps the present card; a different text builds a new one.
    if (error == m_error)
        return;
    m_error = std::move(error);
    sync();
}

void ReadStateView::sync()
{
    // m_loading is left as it is: if an error arrives while loading and is then cleared with
    // loading still true, the placeholder comes back.
    if (m_error) {
        m_skeleton->setActive(false);
        buildErrorPage();
        m_stack->setCurrentWidget(m_errorPage);
        return;
    }
    if (m_errorPage) {
        // Deletion is deferred because a retry callback that changes the state at once can lead
        // here while the card is still handling its action. The page leaves the stack now, and the
        // pointer is cleared so that buildErrorPage() does not remove it a second time.
        m_stack->removeWidget(m_errorPage);
        m_errorPage->deleteLater();
        m_errorPage = nullptr;
    }
    m_stack->setCurrentWidget(m_contentPage);
    m_skeleton->setMotionReduced(reducedMotion());
    m_skeleton->setActive(m_loading);
    // Under the placeholder the content takes no keys either.
    m_child->setEnabled(!m_loading);
}

void ReadStateView::buildErrorPage()
{
    if (m_errorPage) {
        m_stack->removeWidget(m_errorPage);
        m_errorPage->deleteLater();
    }
    // The retry label is looked up once the view sits under the localizations.
    const bool placed = AppLocalizations::of(this) != nullptr;
    m_errorBuiltUnplaced = !placed;
    // The callback and the icon are copied, not moved, since every rebuild needs them again.
    VornaStateCard::Args card{.margin = QMargins(16, 0, 16, 0),
                              .kind = VornaStateKind::error,
                              .title = *m_error,
                              .actionLabel = placed ? l10n::retry(this) : QString(),
                              .onAction = m_onRetry,
                              .icon = m_errorIcon};
    m_card = new VornaStateCard(std::move(card), reducedMotion());
    m_card->setTextScale(textScale());
    // In a scrolling column the card itself is the page and the column scrolls it; otherwise it
    // gets a scroll area of its own. Either way deleting m_errorPage deletes the card, and the
    // QPointer becomes null.
    if (hasUnboundedHeight(this)) {
        m_errorPage = m_card;
    } else {
        m_card->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
        auto *scroll = new QScrollArea;
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // A column, so the card is at least the height given and scrolls when it needs more.
        auto *column = new QWidget;
        auto *columnLayout = new QVBoxLayout(column);
        columnLayout->setContentsMargins(0, 0, 0, 0);
        columnLayout->addWidget(m_card);
        scroll->setWidget(column);
        scroll->viewport()->setAutoFillBackground(false);
        // This has to come after setWidget(), which turns the background fill of its widget on.
        column->setAutoFillBackground(false);
        m_errorPage = scroll;
    }
    m_stack->addWidget(m_errorPage);
}

// The card and the placeholder take this view's scale and motion.
void ReadStateView::passLook()
{
    m_skeleton->setMotionReduced(reducedMotion());
    if (m_card) {
        m_card->setTextScale(textScale());
        m_card->setMotionReduced(reducedMotion());
    }
}

void ReadStateView::appearanceChanged()
{
    passLook();
    KitWidget::appearanceChanged();
}

void ReadStateView::showEvent(QShowEvent *event)
{
    KitWidget::showEvent(event);
    passLook();
    // Built before the view had a parent: the card lacks its label and its measure of the
    // space around it.
    if (m_error && m_errorBuiltUnplaced)
        sync();
}

void ReadStateView::changeEvent(QEvent *event)
{
    KitWidget::changeEvent(event);
    // The card holds its retry label as finished text, so a new language needs a new card.
    if (event->type() == QEvent::LanguageChange && m_error)
        sync();
}

}  // namespace vorna
