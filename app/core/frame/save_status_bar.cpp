/*
 * Shows the state of a save as a bar whose children are thrown away and built anew by rebuild()
 * for each new set of arguments. Since colours, fonts and words are fixed in the children as they
 * are built, changes of appearance and language also go through rebuild(). m_row is the shared
 * sign of whether there is content: it is null while idle or without localizations, and the size
 * methods then report nothing.
 */
#include "save_status_bar.h"

#include "core/bloc/appearance_change.h"
#include "core/bloc/media_settings.h"
#include "core/illustration/igniting_flame.h"
#include "core/text/cus_text_style.h"
#include "core/theme/app_theme.h"
#include "core/theme/kit_metrics.h"
#include "core/theme/vorna_theme.h"
#include "core/widget/buttons/cus_button.h"
#include "frame_text.h"
#include "kit_glyph.h"
#include "l10n/app_localizations.h"
#include "l10n/l10n.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace vorna {

using frame::plainLabel;
using frame::styleLabel;

namespace {

// The bar's text styles share one family and differ in size, weight, line height and colour.
TextStyle barText(qreal size, int weight, const QColor &color, qreal height = 1.2)
{
    return {.family = QString::fromLatin1(kTextFamily),
            .size = size,
            .weight = weight,
            .height = height,
            .color = color};
}

}  // namespace

SaveStatusBar::SaveStatusBar(Args args, QWidget *parent)
    : QWidget(parent)
    , m_args(std::move(args))
{
    // As tall as the width lets the texts wrap: a fixed policy would cap it at the height
    // of the widest layout.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // The constructor only stores the arguments; the row is built when the bar is shown or given
    // new arguments, as its words need the localizations around it.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void SaveStatusBar::setArgs(Args args)
{
    m_args = std::move(args);
    rebuild();
}

void SaveStatusBar::rebuild()
{
    // The old layout has to go first, because a widget that still has one does not accept another.
    // Deleting a layout leaves its widgets alive, so the children are deleted separately.
    delete layout();
    for (QWidget *child : findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        delete child;
    // These pointers refer to children just deleted, and the size methods, event() and showEvent()
    // test some of them for null. Statuses that do not use a child leave its pointer null.
    m_row = nullptr;
    m_flame = nullptr;
    m_icon = nullptr;
    m_message = nullptr;
    m_text = nullptr;
    m_retry = nullptr;
    // This comes before the early return so that a bar turning idle gives up its height too.
    updateGeometry();
    update();
    // Without localizations the bar stays empty for now; a language change or the next show tries
    // again.
    if (m_args.status == SaveStatus::idle || !AppLocalizations::of(this))
        return;

    const VornaTheme &theme = VornaTheme::of(this);
    const qreal scale = MediaSettings::of(this).textScale;
    m_row = new QHBoxLayout(this);
    m_row->setContentsMargins(
        st::saveStatusBar.horizontalPadding, st::saveStatusBar.verticalPadding,
        st::saveStatusBar.horizontalPadding, st::saveStatusBar.verticalPadding);
    m_row->setSpacing(st::saveStatusBar.rowGap);

    switch (m_args.status) {
    // Idle has already returned above; the case only completes the switch.
    case SaveStatus::idle:
        break;
    case SaveStatus::saving:
        m_flame = new IgnitingFlame(st::saveStatusBar.flame, theme.primaryOnSurface, this);
        m_row->addWidget(m_flame, 0, Qt::AlignVCenter);
        m_text = plainLabel(this);
        m_text->setText(l10n::saving(this));
        styleLabel(m_text, barText(13, 500, theme.textSecondary), scale);
        m_row->addWidget(m_text, 1, Qt::AlignVCenter);
        break;
    case SaveStatus::saved:
        m_text = plainLabel(this);
        m_text->setText(l10n::trackAdminDone(this));
        styleLabel(m_text, barText(13, 500, successColor(this)), scale);
        m_row->addWidget(m_text, 1, Qt::AlignVCenter);
        break;
    case SaveStatus::failed: {
        // The row's items align at the top one by one: an alignment of the whole row would
        // hold it at its preferred height however the texts wrap.
        m_icon = new KitGlyph({QStringLiteral("error"), true}, st::saveStatusBar.icon,
                              ColorRole::danger, this);
        m_row->addWidget(m_icon, 0, Qt::AlignTop);
        auto *column = new QVBoxLayout;
        column->setSpacing(st::saveStatusBar.lineGap);
        // The caller's message is optional; without it the column holds just the fixed line.
        if (!m_args.message.isEmpty()) {
            m_message = plainLabel(this);
            m_message->setText(m_args.message);
            styleLabel(m_message, barText(12.5, 600, theme.danger), scale);
            column->addWidget(m_message);
        }
        m_text = plainLabel(this);
        m_text->setText(l10n::saveFailedStillInEffect(this));
        styleLabel(m_text, barText(12.5, 500, theme.danger, 1.3), scale);
        column->addWidget(m_text);
        m_row->addLayout(column, 1);
        // The button appears even when no onRetry was given; pressing it then does nothing.
        m_retry = new CusButton({.label = l10n::retry(this),
                                 .variant = CusButtonVariant::link,
                                 .onPressed =
                                     [this] {
                                         if (m_args.onRetry)
                                             m_args.onRetry();
                                     },
                                 .color = ColorRole::danger,
                                 .labelStyle = barText(12.5, 700, {})},
                                this);
        m_row->addWidget(m_retry, 0, Qt::AlignTop);
        break;
    }
    }
    // A child created under a visible bar starts hidden, and a layout gives hidden widgets no
    // room, so they are shown before the size is asked for again.
    for (QWidget *child : findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        child->show();
    // The height for a width is the new row's.
    updateGeometry();
}

bool SaveStatusBar::hasHeightForWidth() const
{
    // This follows the content rather than the size policy, so an empty bar has no height that
    // depends on its width.
    return m_row != nullptr;
}

int SaveStatusBar::heightForWidth(int width) const
{
    // The total variants include the row's margins, which the texts' own heights leave out.
    return m_row ? m_row->totalHeightForWidth(width) : 0;
}

QSize SaveStatusBar::sizeHint() const
{
    return m_row ? m_row->totalSizeHint() : QSize(0, 0);
}

QSize SaveStatusBar::minimumSizeHint() const
{
    return m_row ? m_row->totalMinimumSize() : QSize(0, 0);
}

void SaveStatusBar::paintEvent(QPaintEvent *)
{
    if (m_args.status == SaveStatus::idle)
        return;
    const VornaTheme &theme = VornaTheme::of(this);
    QPainter(this).fillRect(rect(), m_args.status == SaveStatus::failed ? theme.dangerTint
                                                                        : theme.surfaceMuted);
}

bool SaveStatusBar::event(QEvent *event)
{
    // Colours and fonts are set on the children: build them again, keeping the focus.
    if (event->type() == appearanceChangeEvent() && m_row) {
        // The focus has to be read before rebuild() deletes the button. Afterwards m_retry is the
        // new button, or null if the row could not be built.
        const bool retryFocused = m_retry && m_retry->hasFocus();
        rebuild();
        if (retryFocused && m_retry)
            m_retry->setFocus();
    }
    return QWidget::event(event);
}

void SaveStatusBar::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // A language change rebuilds even a hidden bar, while a new parent does so only for a visible
    // one.
    if (event->type() == QEvent::LanguageChange ||
        (event->type() == QEvent::ParentChange && isVisible()))
        rebuild();
}

void SaveStatusBar::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A bar shown again with its row still in place keeps it; only missing content is built here.
    if (!m_row && m_args.status != SaveStatus::idle)
        rebuild();
}

}  // namespace vorna
