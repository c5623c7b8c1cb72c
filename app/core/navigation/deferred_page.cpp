/*
 * Shows a placeholder until the library is usable, then puts the builder's page in its place.
 * rebuild() alone decides what is on screen, from m_page, isLoaded() and m_failed. A show or a
 * retry starts awaitLoad(), which records the outcome in m_failed and calls rebuild() again. Once
 * m_page is set, nothing replaces it.
 */
#include "deferred_page.h"

#include "core/bloc/owner.h"
#include "core/frame/vorna_scaffold.h"
#include "core/illustration/igniting_flame.h"
#include "core/widget/feedback/vorna_state_card.h"
#include "l10n/l10n.h"

#include <QEvent>
#include <QVBoxLayout>

namespace vorna {

namespace {

constexpr qreal kDeferredFlameSize = 28;
constexpr int kDeferredCardSide = 16;

}  // namespace

DeferredPage::DeferredPage(DeferredLibrary library, Builder builder, QWidget *parent)
    : QWidget(parent)
    , m_library(std::move(library))
    , m_builder(std::move(builder))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    rebuild();
}

void DeferredPage::rebuild()
{
    // The page is built at most once; a later call leaves it as it is.
    if (m_page)
        return;
    if (m_placeholder) {
        // The error card may be running its retry: it goes once that returns.
        m_placeholder->hide();
        m_placeholder->deleteLater();
        m_placeholder = nullptr;
    }
    // Tested before m_failed, so a library that has been loaded elsewhere since wins over an
    // earlier failure here.
    if (m_library.isLoaded()) {
        m_page = m_builder(this);
        layout()->addWidget(m_page);
        return;
    }
    auto *centre = new QWidget;
    auto *column = new QVBoxLayout(centre);
    column->setContentsMargins(kDeferredCardSide, 0, kDeferredCardSide, 0);
    column->addStretch(1);
    if (m_failed) {
        column->addWidget(new VornaStateCard({.kind = VornaStateKind::error,
                                              .title = l10n::somethingWentWrong(this),
                                              .actionLabel = l10n::retry(this),
                                              .onAction = [this] { retry(); }}));
    } else {
        column->addWidget(new IgnitingFlame(kDeferredFlameSize), 0, Qt::AlignCenter);
    }
    column->addStretch(1);
    m_placeholder = new VornaScaffold({.body = centre}, this);
    layout()->addWidget(m_placeholder);
}

void DeferredPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_shown)
        return;
    // Later shows stop above: a page hidden and shown again does not repeat a failed load by
    // itself, that is left to retry().
    m_shown = true;
    if (!m_library.isLoaded())
        startLoad();
}

void DeferredPage::retry()
{
    // Cleared before rebuild(), which would otherwise draw the error card again in place of the
    // loader.
    m_failed = false;
    rebuild();
    startLoad();
}

void DeferredPage::startLoad()
{
    launch(awaitLoad());
}

QCoro::Task<void> DeferredPage::awaitLoad()
{
    const Owner owner(this);
    try {
        QCoro::Task<void> load = m_library.load();
        co_await owner.call(std::move(load));
        m_failed = false;
    } catch (const OwnerGone &) {
        // Passed on past the write to m_failed and the rebuild() below, which need a living page.
        throw;
    } catch (...) {
        m_failed = true;
    }
    rebuild();
}

QWidget *DeferredPage::shownPage(QWidget *page)
{
    // A null page fails the cast and is returned as null below.
    if (const auto *deferred = qobject_cast<const DeferredPage *>(page))
        return deferred->page();
    return page;
}

void DeferredPage::changeEvent(QEvent *event)
{
    // The error card reads its texts again.
    if (event->type() == QEvent::LanguageChange && !m_page && m_failed)
        rebuild();
    QWidget::changeEvent(event);
}

}  // namespace vorna
